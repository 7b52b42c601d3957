/*
 * Checks the built names and the two recognisers, which differ on purpose: one searches a name or
 * path in any letter case, the other wants the exact lower-case bare name.
 */
#include "lists/lord_files.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(LordFilesTest, NamesOfListsAndLoopBatchFiles) {
  EXPECT_EQ(ThirdPartyFileName("/srv/lord/"), "/srv/lord/3rdparty.dat");
  EXPECT_EQ(PageFileName("/srv/lord/", 1), "/srv/lord/3rdparty.da1");
  EXPECT_EQ(PageFileName("/srv/lord/", 9), "/srv/lord/3rdparty.da9");
  // Page text is kept as given, leading zero included; the number 7 would give "da7".
  EXPECT_EQ(PageFileName("/srv/lord/", "07"), "/srv/lord/3rdparty.da07");
  EXPECT_EQ(LoopBatchFileName("/srv/lord/", 3), "/srv/lord/zorb3.bat");
}

TEST(LordFilesTest, IsThirdPartyNameComparesUpperCase) {
  EXPECT_TRUE(IsThirdPartyName("3RDPARTY.DAT"));
  EXPECT_TRUE(IsThirdPartyName("/srv/lord/3rdparty.dat"));
  EXPECT_FALSE(IsThirdPartyName("3RDPARTY.DA1"));
}

TEST(LordFilesTest, IsListFileNameTakesOnlyZorbsOwnNames) {
  struct Case {
    const char* name;
    bool list;
  } cases[] = {
      {"3rdparty.dat", true},  {"3rdparty.da1", true},     {"3rdparty.da9", true},
      {"3rdparty.da0", false}, {"3RDPARTY.DAT", false},    {"3rdparty.da10", false},
      {"3rdparty.da", false},  {"../3rdparty.dat", false}, {"zorb1.bat", false},
  };
  // The false rows each break one condition, such as digit range, letter case, length or a path in
  // front.
  for (const Case& c : cases) EXPECT_EQ(IsListFileName(c.name), c.list) << c.name;
}

}  // namespace

}  // namespace zorb
