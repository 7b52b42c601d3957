#include "platform/directory_change.h"

#include "dos/batch_percent.h"
#include "dos/command_path.h"

namespace zorb {

// /d switches the current drive along with the directory. A drive alone
// ("D:") would name that drive's current directory: its root keeps the
// backslash.
std::string DirectoryChangeLine(const std::string& dir) {
  const bool driveRoot = dir.size() == 2 && dir[1] == ':' &&
                         ((dir[0] >= 'A' && dir[0] <= 'Z') || (dir[0] >= 'a' && dir[0] <= 'z'));
  return "cd /d " + BatchLiteral(CommandLinePath(dir + (driveRoot ? "\\" : "")));
}

}  // namespace zorb
