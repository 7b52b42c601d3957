#include "platform/directory_change.h"

#include "dos/batch_percent.h"
#include "dos/command_path.h"

namespace zorb {

// One tree, no drives: the plain form is enough for any directory. The root
// loses its only separator as a directory text, and a bare "cd" goes nowhere
// it should.
std::string DirectoryChangeLine(const std::string& dir) {
  return "cd " + BatchLiteral(CommandLinePath(dir.empty() ? "/" : dir));
}

}  // namespace zorb
