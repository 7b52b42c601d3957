#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "tests/support/temp_dir.h"
#include "tools/parts/player_line_host.h"

namespace {

TEST(PlayerLineTest, Door32SysPathOfTakesTheWordInEitherCase) {
  struct Case {
    std::string device;
    bool door32;
    std::string path;
  } cases[] = {
      {"DOOR32 /bbs/node3/door32.sys", true, "/bbs/node3/door32.sys"},
      {"door32 door32.sys", true, "door32.sys"},
      {"Door32 door32.sys", false, ""},
      {"DOOR32", false, ""},
      {"STDIO", false, ""},
      {"/dev/ttyS0", false, ""},
  };
  for (const Case& c : cases) {
    std::string path;
    EXPECT_EQ(Door32SysPathOf(c.device, &path), c.door32) << c.device;
    EXPECT_EQ(path, c.path) << c.device;
  }
}

TEST(PlayerLineTest, ReadLineDoor32SysFindsTheFileWithoutCaseAndRefusesAFaultyOne) {
  TempDir dir;
  dir.Write("DOOR32.SYS", JoinTextLines({"2", "7", "38400", "Mystic 1.12", "12", "Jane Player",
                                         "Jaybird", "20", "45", "1", "3"}));
  Door32Sys d;
  ASSERT_TRUE(ReadLineDoor32Sys(dir.path + "door32.sys", &d));
  EXPECT_EQ(d.comm, 2);
  EXPECT_EQ(d.handle, 7);

  EXPECT_FALSE(ReadLineDoor32Sys(dir.path + "missing.sys", &d));
  dir.Write("short.sys", JoinTextLines({"2", "7"}));
  EXPECT_FALSE(ReadLineDoor32Sys(dir.path + "short.sys", &d));
  EXPECT_NE(d.fault, "");
}

TEST(PlayerLineTest, TakeDecodedKeyGivesTheKeysInOrderThenNone) {
  PlayerLine line;
  line.keys = std::string("a\xe9", 2);
  EXPECT_EQ(TakeDecodedKey(line), 'a');
  EXPECT_EQ(TakeDecodedKey(line), 0xe9);
  EXPECT_EQ(TakeDecodedKey(line), -1);
}

}  // namespace
