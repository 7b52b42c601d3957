#!/bin/sh
# LORD with ZORB's pages on a WWIV node: a chain with Exec Mode STDIO and
# Multi user on, whose Filename is
#   /srv/lord/zorb/wwiv.sh %N
# with the caller on its standard input and output.
node=${1:?usage: wwiv.sh NODE}
# ZORB's pass, as START.BAT runs it before LORD, with its screen in a log:
# standard output is the caller's screen here.
(cd /srv/lord/zorb && ./ZORB.EXE MAINT) </dev/null >>/srv/lord/zorb/maint.log 2>&1
cd /srv/lord || exit 1
# LORD for the node, as START.BAT's LORDBOOT line starts it.
/srv/lord/zorb/zorb-batch /C LORDBOOT "$node"
# WWIV drops what a door writes just before it ends: give it a second.
sleep 1
