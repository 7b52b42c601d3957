#!/bin/sh
# LORD with ZORB's pages on a WWIV node in the chain's "DOOR32 (Socket)"
# Exec Mode, Multi user on, whose Filename is
#   /srv/lord/zorb/wwiv-socket.sh %N %E
# The caller's socket is the one on line 2 of the DOOR32.SYS (%E); WWIV
# writes comm type 0 on line 1, which means standard I/O, so line 1 is set
# to 2 (a telnet socket) before LORD and ZORB read the file.
log=/srv/lord/zorb/board.log
fail() { echo "wwiv-socket.sh: $*" >>"$log"; exit 1; }
node=$1
door32=$2
[ -n "$node" ] && [ -f "$door32" ] || fail "end the chain's Filename with %N %E"
sed -i '1s/.*/2/' "$door32" 2>>"$log" || fail "cannot set line 1 of $door32"
# ZORB's pass, as START.BAT runs it before LORD.
(cd /srv/lord/zorb && ./ZORB.EXE MAINT) </dev/null >>"$log" 2>&1
cd /srv/lord 2>/dev/null || fail "no LORD directory /srv/lord"
# LORD for the node, as START.BAT's LORDBOOT line starts it.
exec /srv/lord/zorb/zorb-batch /C LORDBOOT "$node"
