#include "platform/directory_change.h"

// One tree, no drives: the plain form is enough for any directory.
std::string DirectoryChangeLine(const std::string& dir) { return "cd " + dir; }
