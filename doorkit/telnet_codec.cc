/*
 * Drops a NUL or LF directly after a CR: CR LF LF gives CR LF.
 */
#include "doorkit/telnet_codec.h"

namespace zorb {

void FoldTelnetEnter(bool& afterCr, std::string_view data, std::string& out) {
  for (char c : data) {
    if (afterCr && (c == '\0' || c == '\n')) {
      afterCr = false;
      continue;
    }
    afterCr = c == '\r';
    out += c;
  }
}

}  // namespace zorb
