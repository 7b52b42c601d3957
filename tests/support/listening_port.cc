/*
 * Cuts the port out of the server's announcement.
 */
#include "tests/support/listening_port.h"

namespace zorb {

std::string WaitForListeningPort(PtyProcess& server, int timeoutMs) {
  const std::string kListening = "Listening on 127.0.0.1:";
  // The second wait searches on from the first match, so the line is complete and the port's
  // digits cannot be cut short.
  if (!server.WaitFor(kListening, timeoutMs) || !server.WaitFor("\n", timeoutMs)) return "";
  const std::string& shown = server.Output();
  size_t at = shown.find(kListening) + kListening.size();
  return shown.substr(at, shown.find_first_of("\r\n", at) - at);
}

}  // namespace zorb
