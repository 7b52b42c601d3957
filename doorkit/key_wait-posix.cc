/*
 * Packs whichever of the line, keyboard and signal descriptors exist into one poll call and
 * translates the result into flags.
 */
#include "doorkit/key_wait.h"

#include <poll.h>

#include "platform/local_terminal.h"
#include "platform/signals.h"

namespace zorb {

KeyWaitReady KeyWait(std::intptr_t lineHandle, bool local, int ms) {
  pollfd fds[3];
  int count = 0;
  int lineIndex = -1, localIndex = -1;
  if (lineHandle >= 0) {
    lineIndex = count;
    fds[count++] = {static_cast<int>(lineHandle), POLLIN, 0};
  }
  if (local) {
    localIndex = count;
    fds[count++] = {static_cast<int>(LocalInputWaitHandle()), POLLIN, 0};
  }
  // No index is kept: a wake by the signal alone leaves all flags false, which tells it from a
  // timeout.
  if (SignalsWaitHandle() >= 0) fds[count++] = {static_cast<int>(SignalsWaitHandle()), POLLIN, 0};
  KeyWaitReady ready;
  const int result = poll(fds, count, ms);
  ready.timedOut = result == 0;
  if (result <= 0) return ready;
  if (localIndex >= 0 && fds[localIndex].revents) {
    if (fds[localIndex].revents & (POLLHUP | POLLERR | POLLNVAL))
      ready.localGone = true;
    else
      ready.local = true;
  }
  // Hangups and errors count too, so that the driver's next read reports them.
  if (lineIndex >= 0 && fds[lineIndex].revents) ready.line = true;
  return ready;
}

}  // namespace zorb
