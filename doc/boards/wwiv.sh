#!/bin/sh
# LORD with ZORB's pages on a WWIV node: a chain with Exec Mode STDIO and
# Multi user on, whose Filename is
#   /srv/lord/zorb/wwiv.sh %N
# with the caller on its standard input, output and error: what this script
# and ZORB's pass have to say goes into board.log instead.
log=/srv/lord/zorb/board.log
fail() { echo "wwiv.sh: $*" >>"$log"; exit 1; }
node=$1
[ -n "$node" ] || fail "no node number: end the chain's Filename with %N"
# ZORB's pass, as START.BAT runs it before LORD.
(cd /srv/lord/zorb && ./ZORB.EXE MAINT) </dev/null >>"$log" 2>&1
cd /srv/lord 2>/dev/null || fail "no LORD directory /srv/lord"
# LORD for the node, as START.BAT's LORDBOOT line starts it.
/srv/lord/zorb/zorb-batch /C LORDBOOT "$node"
# WWIV drops what a door writes just before it ends: give it a second.
sleep 1
