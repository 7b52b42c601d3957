/*
 * Searches the whole text for a double dot, then tests it character by character; the first hit
 * refuses it.
 */
#include "door/plain_names.h"

namespace zorb {

bool IsPlainName(const std::string& text) {
  if (text.find("..") != std::string::npos) return false;
  for (char c : text) {
    if (c == '/' || c == '\\') return false;
    // Without the cast, bytes from 128 up would be negative where char is signed and count as
    // control characters.
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  }
  return true;
}

}  // namespace zorb
