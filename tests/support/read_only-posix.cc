/*
 * Sets the file's mode to 0444, which clears execute bits too.
 */
#include "tests/support/read_only.h"

#include <sys/stat.h>

namespace zorb {

bool MakeReadOnly(const std::string& path) { return chmod(path.c_str(), 0444) == 0; }

}  // namespace zorb
