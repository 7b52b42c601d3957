/*
 * Filters terminal output in one pass over the bytes.
 */
#include "tests/support/plain_text.h"

namespace zorb {

std::string PlainText(const std::string& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      // For ESC [ 3 1 m the scan starts at "3" and stops on "m", which the outer loop then steps
      // over.
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= '@' && bytes[i] <= '~')) ++i;
    } else if (bytes[i] != '\r') {
      text += bytes[i];
    }
  }
  return text;
}

}  // namespace zorb
