#pragma once
// Texts between ZORB's byte strings and the UTF-16 of the Windows API. Paths
// and names are UTF-8 inside ZORB; a byte string that is not valid UTF-8 (a
// path typed at the console, which gives code page 437 bytes) is taken as
// code page 437, so that every byte string names some file.
#include <string>
#include <string_view>

namespace zorb {

// The UTF-16 form of a UTF-8 text, or of code page 437 bytes when the text is
// not valid UTF-8.
std::wstring WidePath(std::string_view text);

// The UTF-8 form of a UTF-16 text (unpaired surrogates become U+FFFD).
std::string Utf8FromWide(std::wstring_view text);

}  // namespace zorb
