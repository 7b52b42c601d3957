/*
 * Converts each way with two system calls, one to measure and one to fill the string.
 */
#include "platform/wide_text-win32.h"

#include <windows.h>

#include "dos/cp437.h"

namespace zorb {

std::wstring WidePath(std::string_view text) {
  // The system call reports a length of zero as an error, so empty text is answered here.
  if (text.empty()) return std::wstring();
  int size = static_cast<int>(text.size());
  // With this flag one malformed byte makes the count 0, and the whole text then goes through the
  // code page 437 loop.
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (n > 0) {
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n);
    return wide;
  }
  std::wstring wide;
  for (char c : text) {
    // Without the unsigned cast, bytes from 0x80 up could turn negative.
    uint32_t point = Cp437CodePoint(static_cast<unsigned char>(c));
    wide += static_cast<wchar_t>(point);  // every CP437 glyph lies in the BMP
  }
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return std::string();
  int size = static_cast<int>(text.size());
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), n, nullptr, nullptr);
  return bytes;
}

}  // namespace zorb
