#!/bin/sh
# LORD with ZORB's pages on a WWIV node in the chain's "DOOR32 (Socket)"
# Exec Mode, Multi user on, whose Filename is
#   /srv/lord/zorb/wwiv-socket.sh %N %E
# The caller's socket is the one on line 2 of the DOOR32.SYS (%E); WWIV
# writes comm type 0 on line 1, which means standard I/O, so line 1 is set
# to 2 (a telnet socket) before LORD and ZORB read the file.
node=${1:?usage: wwiv-socket.sh NODE DOOR32.SYS}
door32=${2:?usage: wwiv-socket.sh NODE DOOR32.SYS}
sed -i '1s/.*/2/' "$door32" || exit 1
# ZORB's pass, as START.BAT runs it before LORD, with its screen in a log.
(cd /srv/lord/zorb && ./ZORB.EXE MAINT) </dev/null >>/srv/lord/zorb/maint.log 2>&1
cd /srv/lord || exit 1
# LORD for the node, as START.BAT's LORDBOOT line starts it.
exec /srv/lord/zorb/zorb-batch /C LORDBOOT "$node"
