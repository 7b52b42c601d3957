/*
 * Mode 0444 leaves reading to everyone and drops the execute bits too.
 */
#include "tests/support/read_only.h"

#include <sys/stat.h>

bool MakeReadOnly(const std::string& path) { return chmod(path.c_str(), 0444) == 0; }
