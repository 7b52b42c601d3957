#include "platform/directory_change.h"

// /d switches the current drive along with the directory.
std::string DirectoryChangeLine(const std::string& dir) { return "cd /d " + dir; }
