#pragma once
#include <string>

// A copy with a-z turned into A-Z and nothing else changed.
std::string UpperCase(const std::string& text);

// True for an existing entry that is not a directory (never opens it).
bool FileExists(const std::string& path);

// The directory of the running program, with its trailing "/".
const std::string& HomeDir();
