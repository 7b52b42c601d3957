#pragma once
// Tests for outside input that goes into a file name, so that it can never
// name a file outside the directory ZORB means.
#include <string>

namespace zorb {

// True when `text` can stand inside a file name: no "/" or "\", no "..",
// no control characters. The empty text counts as plain.
bool IsPlainName(const std::string& text);

}  // namespace zorb
