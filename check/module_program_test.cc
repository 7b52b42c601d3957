#include "check/module_program.h"

#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// A LORD directory with a program, a batch file and a program in a
// directory below, each stored in its own case.
class ModuleProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sep = std::string(1, DirectorySeparator());
    dir.Write("Wedding.exe", "");
    dir.Write("igm/Quest.com", "");
    dir.Write("Party.BAT", "");
    dir.Write("My Games/run.exe", "");
    lordDir = dir.path;
    if (sep != "/") {
      for (char& c : lordDir) c = c == '/' ? '\\' : c;
    }
  }

  ModuleProgram Find(const std::string& command) { return FindModuleProgram(command, lordDir); }

  TempDir dir;
  std::string sep;
  std::string lordDir;
};

TEST_F(ModuleProgramTest, FindsTheFirstWordAsTheInterpreterDoes) {
  struct Case {
    std::string command;
    std::string word;   // the program word taken
    std::string found;  // the stored name found, relative to LORD's directory; "" for none
    bool isBatch;
  };
  const std::vector<Case> cases = {
      {"WEDDING.EXE *", "WEDDING.EXE", "Wedding.exe", false},  // case-blind
      {"  wedding *", "wedding", "Wedding.exe", false},        // an extension tried
      {"@wedding", "wedding", "Wedding.exe", false},           // the echo mark passed over
      {"call party.bat * 3", "party.bat", "Party.BAT", true},  // "call" passed over
      {"CALL PARTY *", "PARTY", "Party.BAT", true},            // .BAT after .COM and .EXE
      {"igm" + sep + "quest *", "igm" + sep + "quest", "igm" + sep + "Quest.com", false},
      {"\"My Games" + sep + "run.exe\" *", "My Games" + sep + "run.exe",
       "My Games" + sep + "run.exe", false},  // a quoted path with a blank
      {"MISSING.EXE *", "MISSING.EXE", "", false},
      {"My Games" + sep + "run.exe", "My", "", false},  // unquoted, the blank splits
      {"cd igm", "", "", false},                        // the interpreter's own
      {"", "", "", false},
  };
  for (const Case& c : cases) {
    const ModuleProgram program = Find(c.command);
    EXPECT_EQ(program.word, c.word) << c.command;
    EXPECT_EQ(program.path, c.found.empty() ? "" : lordDir + c.found) << c.command;
    EXPECT_EQ(program.isBatch, c.isBatch) << c.command;
  }
}

}  // namespace

}  // namespace zorb
