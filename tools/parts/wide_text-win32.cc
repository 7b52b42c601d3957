/*
 * Converts between ANSI code page bytes and UTF-16, calling the Windows function twice each way:
 * once to measure, once to fill.
 */
#include <windows.h>

#include "tools/parts/wide_text.h"

std::wstring WideText(const std::string& text) {
  // The API treats a length of 0 as an error, so empty text returns early.
  if (text.empty()) return L"";
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string NarrowText(const std::wstring& text) {
  if (text.empty()) return "";
  // With an explicit length, the count includes no terminating NUL.
  int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                      nullptr, nullptr);
  return bytes;
}
