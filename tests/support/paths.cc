/*
 * Derives the paths from ZORB_BINARY_DIR and ZORB_SOURCE_DIR, which must be defined as strings
 * when this is compiled.
 */
#include "tests/support/paths.h"

#include <filesystem>

namespace zorb {

std::string BinaryDir() { return std::string(ZORB_BINARY_DIR) + "/"; }

std::string SourceDir() { return std::string(ZORB_SOURCE_DIR) + "/"; }

std::string ZorbExe() { return BinaryDir() + "ZORB.EXE"; }

std::string ToolPath(const std::string& name) { return BinaryDir() + "tools/" + name; }

std::string CopyZorbTo(const std::string& dir) {
  std::string target = dir + "ZORB.EXE";
  // Overwriting lets a test copy into the same directory again.
  std::filesystem::copy_file(ZorbExe(), target, std::filesystem::copy_options::overwrite_existing);
  // This replaces the copied mode with 0750: all rights for the owner, read and execute for the
  // group.
  std::filesystem::permissions(target, std::filesystem::perms::owner_all |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
  return target;
}

}  // namespace zorb
