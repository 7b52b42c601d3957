#!/bin/sh
# LORD with ZORB's pages on a Synchronet node: a native external program,
# start-up directory /srv/lord, command line
#   /srv/lord/zorb/synchronet.sh %#
# in either I/O method (Standard I/O or Socket I/O). Synchronet shows the
# caller what a door writes to standard error: what this script and ZORB's
# pass have to say goes into board.log instead.
log=/srv/lord/zorb/board.log
fail() { echo "synchronet.sh: $*" >>"$log"; exit 1; }
node=${1:-$SBBSNNUM}
[ -n "$node" ] || fail "no node number: end the command line with %#"
# ZORB's pass, as START.BAT runs it before LORD.
(cd /srv/lord/zorb && ./ZORB.EXE MAINT) </dev/null >>"$log" 2>&1
cd /srv/lord 2>/dev/null || fail "no LORD directory /srv/lord"
# LORD for the node, as START.BAT's LORDBOOT line starts it.
exec /srv/lord/zorb/zorb-batch /C LORDBOOT "$node"
