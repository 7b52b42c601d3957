#!/bin/sh
# LORD with ZORB's pages on an ENiGMA½ node. The door entry (io: stdio)
# runs it as  cmd: /srv/lord/zorb/enigma.sh  args: [ "{node}" ],
# with the caller on its standard input, output and error: what this script
# and ZORB's pass have to say goes into board.log instead.
log=/srv/lord/zorb/board.log
fail() { echo "enigma.sh: $*" >>"$log"; exit 1; }
node=$1
[ -n "$node" ] || fail 'no node number: give args: [ "{node}" ]'
# ZORB's pass, as START.BAT runs it before LORD.
(cd /srv/lord/zorb && ./ZORB.EXE MAINT) </dev/null >>"$log" 2>&1
cd /srv/lord 2>/dev/null || fail "no LORD directory /srv/lord"
# LORD for the node, as START.BAT's LORDBOOT line starts it.
exec /srv/lord/zorb/zorb-batch /C LORDBOOT "$node"
