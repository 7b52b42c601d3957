#pragma once
// Tests for outside input that goes into a file name, so that it can never
// name a file outside the directory ZORB means.
#include <string>

// True for one or more digits 0-9 and nothing else.
bool IsPlainDecimal(const std::string& text);

// True when `text` can stand inside a file name: no "/" or "\", no "..",
// no control characters. The empty text counts as plain.
bool IsPlainName(const std::string& text);
