#include "app/dos_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(DosHelpersTest, UpperCaseChangesOnlyAtoZ) {
  struct Case {
    std::string text, upper;
  } cases[] = {
      {"", ""},
      {"maint", "MAINT"},
      {"c:\\lord\\\x84"
       "b",
       "C:\\LORD\\\x84"
       "B"},  // CP437 a-umlaut stays
      {"Door 3", "DOOR 3"},
      {"az{}`@[", "AZ{}`@["},
      {"\xe1\xff\x80", "\xe1\xff\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
  std::string all;
  for (int b = 128; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(UpperCase(all), all);
}

TEST(DosHelpersTest, FileExistsIsTrueForFilesOnly) {
  TempDir dir;
  dir.Write("lord/.hidden", "");
  chmod(dir.Write("lord/READ.ONL", "").c_str(), 0444);
  dir.Write("lord/3RDPARTY.DAT", "");
  struct Case {
    std::string name;
    bool exists;
  } cases[] = {
      {"lord", false},
      {"lord/", false},
      {"lord/.hidden", true},
      {"lord/READ.ONL", true},
      {"lord/missing.dat", false},
      {"LORD/3rdparty.dat", true},
      {"nodir/3rdparty.dat", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(dir.path + c.name), c.exists) << c.name;
}

TEST(DosHelpersTest, HomeDirIsTheProgramsDirectory) {
  const std::string& home = HomeDir();
  ASSERT_FALSE(home.empty());
  EXPECT_EQ(home.back(), '/');
  EXPECT_TRUE(FileExists(home + "zorb_unit_tests"));
}

}  // namespace
