/*
 * Checks, with files in a temporary directory, the case-blind line reader and the raw byte reader
 * beneath it.
 */
#include "tools/parts/dos_text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

TEST(DosTextFileTest, ReadDosLinesFindsTheFileWhateverItsCase) {
  TempDir dir;
  dir.Write("Lord/3rdParty.Dat", "@#GAME\r\nGAME.BAT *\r\nlast");
  std::vector<std::string> expected{"@#GAME", "GAME.BAT *", "last"};
  EXPECT_EQ(ReadDosLines(dir.path + "Lord/3RDPARTY.DAT"), expected);
  EXPECT_EQ(ReadDosLines(dir.path + "lord/3rdparty.dat"), expected);
  EXPECT_TRUE(ReadDosLines(dir.path + "Lord/MISSING.DAT").empty());
}

TEST(DosTextFileTest, ReadFileBytesTellsAMissingFile) {
  TempDir dir;
  std::string bytes = "old";
  EXPECT_FALSE(ReadFileBytes(dir.path + "none", &bytes));
  // A failed read must leave the caller's string alone.
  EXPECT_EQ(bytes, "old");
  // The explicit length keeps the bytes after the NUL; the Ctrl-Z must survive too, as only line
  // splitting ends at it.
  dir.Write("one", std::string("a\0b\x1a", 4));
  ASSERT_TRUE(ReadFileBytes(dir.path + "one", &bytes));
  EXPECT_EQ(bytes, std::string("a\0b\x1a", 4));
}

}  // namespace

}  // namespace zorb
