#pragma once
// What the Windows host's signals (signals.h) add for its tests.

namespace zorb {

// Records console control event `event` (a CTRL_*_EVENT) as the
// console's handler does: Ctrl-C and Ctrl-Break are the break key, closing
// the console a hangup, log-off and shut-down a terminate. The handler's
// own path, open to tests because a real console cannot be driven under
// wine.
void SignalsRecordControlEvent(unsigned long event);

}  // namespace zorb
