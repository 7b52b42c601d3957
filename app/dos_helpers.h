#pragma once
#include <string>

#include "platform/upper_case.h"

// True for an existing entry that is not a directory (never opens it).
bool FileExists(const std::string& path);

// The directory of the running program, with its trailing separator ("/",
// or "\" on Windows).
const std::string& HomeDir();
