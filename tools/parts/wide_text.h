#pragma once
// Texts between the stand-ins' byte strings and the wide characters of the
// Windows API. The bytes are in the ANSI code page, as the C runtime hands
// a program its arguments.
#include <string>

// `text` as wide characters.
std::wstring WideText(const std::string& text);

// `text` as bytes.
std::string NarrowText(const std::wstring& text);
