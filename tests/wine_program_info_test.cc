// The version and the usage of the Windows build under wine, as on Linux:
// before zorb.cfg is looked at (a copy of ZORB.EXE with none beside it would
// otherwise open the first-run setup), with exit code 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace zorb {

namespace {

TEST(WineProgramInfoTest, VersionAndUsageBeforeZorbCfg) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir home;
  std::filesystem::copy_file(WinZorbExe(), home.path + "ZORB.EXE");
  const std::string version = std::string("ZORB ") + ZORB_VERSION + "\r\n";
  struct Case {
    const char* word;
    bool usage;
  } cases[] = {
      {"--version", false}, {"VERSION", false}, {"/?", true}, {"-h", true}, {"--help", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    PipedRun run = RunUnderWine({home.path + "ZORB.EXE", c.word}, home.path);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.output.substr(0, version.size()), version);
    if (!c.usage) {
      EXPECT_EQ(run.output, version);
      continue;
    }
    for (const char* mode : {"CONFIG", "MAINT", "DOOR <n> <p>", "CHECK"})
      EXPECT_NE(run.output.find("\r\n  " + std::string(mode) + " "), std::string::npos) << mode;
  }
  EXPECT_FALSE(home.Exists("zorb.cfg"));
}

}  // namespace

}  // namespace zorb
