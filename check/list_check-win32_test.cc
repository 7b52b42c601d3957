#include "check/list_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/dos_files.h"
#include "tests/support/read_only.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// A hidden list is still rewritten (and kept hidden), but installers and
// editors may not find it: CHECK tells of it.
TEST(ListCheckTest, HiddenListIsAFinding) {
  TempDir dir;
  dir.Write("game1.exe", "");
  const std::string list = dir.Write("3RDPARTY.DAT", "GAME1.EXE *\r\n`2Game 1\r\n");
  std::vector<Finding> findings;
  FindingReport report{[&](const Finding& f) { findings.push_back(f); }};

  CheckModuleLists(dir.path, dir.path, report);
  EXPECT_TRUE(findings.empty());

  ASSERT_TRUE(MakeHidden(list));
  CheckModuleLists(dir.path, dir.path, report);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].file, ResolvePath(list));
  EXPECT_EQ(findings[0].text.rfind("is hidden:", 0), 0u) << findings[0].text;
}

}  // namespace

}  // namespace zorb
