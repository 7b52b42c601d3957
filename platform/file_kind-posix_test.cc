// What stands at a name, on a POSIX host: every kind a sysop (or a crash)
// can leave where ZORB expects one of its files, found without regard to
// case and without opening it.
#include "platform/file_kind.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/fifo_and_socket.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

TEST(FileKindTest, EveryKindOfEntryIsTold) {
  TempDir dir;
  dir.Write("PLAIN.DAT", "x");
  std::filesystem::create_directories(dir.path + "Folder");
  ASSERT_TRUE(MakeFifo(dir.path + "fifo"));
  ASSERT_TRUE(MakeSocketName(dir.path + "sock"));
  ASSERT_EQ(symlink((dir.path + "PLAIN.DAT").c_str(), (dir.path + "tofile").c_str()), 0);
  ASSERT_EQ(symlink((dir.path + "gone").c_str(), (dir.path + "broken").c_str()), 0);
  ASSERT_EQ(symlink("/dev/null", (dir.path + "null").c_str()), 0);
  const struct {
    const char* name;
    FileKind kind;
  } cases[] = {
      {"plain.dat", FileKind::kPlain},   {"folder", FileKind::kDirectory},
      {"FIFO", FileKind::kFifo},         {"sock", FileKind::kSocket},
      {"tofile", FileKind::kPlain},      {"broken", FileKind::kBrokenLink},
      {"null", FileKind::kDevice},       {"missing", FileKind::kNone},
      {"folder/below", FileKind::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfFile(dir.path + c.name), c.kind) << c.name;
  EXPECT_EQ(KindOfFile(""), FileKind::kNone);
  EXPECT_EQ(FileKindText(FileKind::kFifo), "a FIFO");
  EXPECT_EQ(FileKindText(FileKind::kPlain), "");
}

}  // namespace

}  // namespace zorb
