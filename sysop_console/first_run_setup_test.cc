/*
 * Checks the setup's two rules for answers as plain functions, without a console or any files.
 */
#include "sysop_console/first_run_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_files.h"

namespace zorb {

TEST(FirstRunSetupTest, LordDirFromAnswerTable) {
  // The expected endings are built from the host's own separator, so one table serves POSIX and
  // Windows.
  const std::string separator(1, DirectorySeparator());
  EXPECT_EQ(LordDirFromAnswer("/srv/lord"), "/srv/lord" + separator);
  EXPECT_EQ(LordDirFromAnswer("/srv/lord/"), "/srv/lord/");
  EXPECT_EQ(LordDirFromAnswer("C:\\DOORS\\LORD"), "C:\\DOORS\\LORD" + separator);
  EXPECT_EQ(LordDirFromAnswer(""), separator);
  // Only Windows takes a final backslash as a separator; on POSIX a "/" would be appended after
  // it.
  if (separator == "\\") {
    EXPECT_EQ(LordDirFromAnswer("C:\\LORD\\"), "C:\\LORD\\");
  }
}

TEST(FirstRunSetupTest, IsSkippedBatchNameTable) {
  // The cases mix upper and lower case, put LSS at the start and in the middle, and include near
  // misses such as "start2.bat" that must still be offered.
  struct Case {
    const char* name;
    bool skipped;
  } cases[] = {
      {"START.BAT", true},    {"start.bat", true},    {"DLRIP.BAT", true},   {"dlrip.bat", true},
      {"DoAttrib.bat", true}, {"NOATTRIB.BAT", true}, {"lssetup.bat", true}, {"MyLsS.BAT", true},
      {"LORD.BAT", false},    {"RUNLORD.BAT", false}, {"start2.bat", false}, {"XDLRIP.BAT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSkippedBatchName(c.name), c.skipped) << c.name;
}

}  // namespace zorb
