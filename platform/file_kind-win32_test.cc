// What stands at a name, on Windows: a file, a directory, a device name,
// nothing; found without regard to case.
#include "platform/file_kind.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

TEST(FileKindTest, FilesDirectoriesAndDevicesAreTold) {
  TempDir dir;
  dir.Write("PLAIN.DAT", "x");
  std::filesystem::create_directories(dir.path + "Folder");
  EXPECT_EQ(KindOfFile(dir.path + "plain.dat"), FileKind::kPlain);
  EXPECT_EQ(KindOfFile(dir.path + "folder"), FileKind::kDirectory);
  EXPECT_EQ(KindOfFile(dir.path + "missing"), FileKind::kNone);
  EXPECT_EQ(KindOfFile("NUL"), FileKind::kDevice);
  EXPECT_EQ(FileKindText(FileKind::kDirectory), "a directory");
}

}  // namespace

}  // namespace zorb
