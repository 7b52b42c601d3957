#!/bin/sh
# LORD with ZORB's pages on a Synchronet node: a native external program,
# start-up directory /srv/lord, command line
#   /srv/lord/zorb/synchronet.sh %#
# in either I/O method (Standard I/O or Socket I/O).
node=${1:-$SBBSNNUM}
[ -n "$node" ] || { echo "synchronet.sh: no node number" >&2; exit 1; }
# ZORB's pass, as START.BAT runs it before LORD, with its screen in a log:
# Synchronet shows the caller what a door writes to standard error.
(cd /srv/lord/zorb && ./ZORB.EXE MAINT) </dev/null >>/srv/lord/zorb/maint.log 2>&1
cd /srv/lord || exit 1
# LORD for the node, as START.BAT's LORDBOOT line starts it.
exec /srv/lord/zorb/zorb-batch /C LORDBOOT "$node"
