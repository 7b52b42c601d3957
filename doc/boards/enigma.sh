#!/bin/sh
# LORD with ZORB's pages on an ENiGMA½ node. The door entry (io: stdio)
# runs it as  cmd: /srv/lord/zorb/enigma.sh  args: [ "{node}" ],
# with the caller on its standard input and output.
node=${1:?usage: enigma.sh NODE}
# ZORB's pass, as START.BAT runs it before LORD, with its screen in a log:
# standard output is the caller's screen here.
(cd /srv/lord/zorb && ./ZORB.EXE MAINT) </dev/null >>/srv/lord/zorb/maint.log 2>&1
cd /srv/lord || exit 1
# LORD for the node, as START.BAT's LORDBOOT line starts it.
exec /srv/lord/zorb/zorb-batch /C LORDBOOT "$node"
