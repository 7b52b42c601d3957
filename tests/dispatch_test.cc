// The mode dispatch of build/ZORB.EXE, each run in a directory of its own with
// its own copy of the program (its HomeDir) and a piped, empty keyboard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

struct DispatchTest : ::testing::Test {
  TempDir home;
  std::string zorb = CopyZorbTo(home.path);

  CapturedRun Run(const std::vector<std::string>& words) {
    std::vector<std::string> argv = {zorb};
    argv.insert(argv.end(), words.begin(), words.end());
    return RunCaptured(argv, home.path);
  }
};

TEST_F(DispatchTest, UnknownWordWithConfigEndsAtOnceWithNothingShown) {
  home.Write("zorb.cfg", "/srv/lord/\r\n/srv/lord/start.bat\r\n2\r\n");
  for (const char* word : {"FOO", "MAINTAIN", "doors", "CONFIGX"}) {
    CapturedRun run = Run({word});
    EXPECT_EQ(run.exitCode, 0) << word;
    EXPECT_EQ(run.output, "") << word;
  }
  EXPECT_EQ(home.Read("zorb.cfg"), "/srv/lord/\r\n/srv/lord/start.bat\r\n2\r\n");
}

TEST_F(DispatchTest, WithoutConfigEveryWordButDoorAndPipedMaintReachesTheConsole) {
  CapturedRun console = Run({"CONFIG"});
  ASSERT_NE(console.exitCode, -1);
  EXPECT_NE(console.output, "");
  for (std::vector<std::string> words : {std::vector<std::string>{}, {"FOO", "1"}}) {
    CapturedRun run = Run(words);
    EXPECT_EQ(run.exitCode, console.exitCode) << (words.empty() ? "" : words[0]);
    EXPECT_EQ(run.output, console.output) << (words.empty() ? "" : words[0]);
  }
  // MAINT from LORD's batch file: standard input is the node's, and the
  // setup's questions would go to the caller. One line, and code 2.
  for (const char* word : {"MAINT", "maint"}) {
    CapturedRun run = Run({word});
    EXPECT_EQ(run.exitCode, 2) << word;
    EXPECT_EQ(run.output, "ZORB MAINT: no zorb.cfg in " + home.path +
                              ": run ZORB.EXE CONFIG in ZORB's home first.\r\n")
        << word;
  }
  EXPECT_FALSE(home.Exists("zorb.cfg"));
  // At a terminal the sysop still gets the setup.
  PtyProcess sysop({zorb, "MAINT"}, home.path);
  EXPECT_TRUE(sysop.WaitFor("Path to LORD?:")) << sysop.Output();
  sysop.Kill();
}

TEST_F(DispatchTest, WithConfigNoWordOrConfigInAnyCaseReachesTheConsole) {
  home.Write("zorb.cfg", home.path + "\r\n" + home.path + "start.bat\r\n2\r\n");
  CapturedRun console = Run({"CONFIG"});
  EXPECT_NE(console.output, "");
  for (std::vector<std::string> words : {std::vector<std::string>{}, {"config"}, {"Config"}}) {
    CapturedRun run = Run(words);
    EXPECT_EQ(run.exitCode, console.exitCode);
    EXPECT_EQ(run.output, console.output);
  }
}

TEST_F(DispatchTest, DoorWithoutConfigEndsWithZeroAndTouchesNothing) {
  for (std::vector<std::string> words : {std::vector<std::string>{"DOOR", "3", "2"}, {"door"}}) {
    CapturedRun run = Run(words);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
  }
  // Only the program itself is in its directory.
  EXPECT_FALSE(home.Exists("zorb.cfg"));
  EXPECT_FALSE(home.Exists("ERROR.LOG"));
}

TEST_F(DispatchTest, HomeDirIsTheDirectoryOfTheProgramItself) {
  // Run from elsewhere: zorb.cfg is found beside the program, not in the
  // working directory, whatever the program's name.
  home.Write("zorb.cfg", "/srv/lord/\r\n/srv/lord/start.bat\r\n2\r\n");
  TempDir elsewhere;
  std::rename(zorb.c_str(), (home.path + "zorb-renamed").c_str());
  CapturedRun run = RunCaptured({home.path + "zorb-renamed", "FOO"}, elsewhere.path);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
  // Reached through a link in another directory: still the program's own.
  std::string link = elsewhere.path + "ZORB.EXE";
  ASSERT_EQ(symlink((home.path + "zorb-renamed").c_str(), link.c_str()), 0);
  run = RunCaptured({link, "FOO"}, elsewhere.path);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
}

// The version and the usage answer before zorb.cfg is looked at: without
// one every other word would open the first-run setup, and a zorb.cfg that
// cannot be read would end with a failure.
TEST_F(DispatchTest, VersionAndUsageComeBeforeZorbCfgWithExitZero) {
  const std::string version = std::string("ZORB ") + ZORB_VERSION + "\r\n";
  struct Case {
    const char* word;
    bool usage;
  } cases[] = {{"--version", false}, {"VERSION", false}, {"version", false},
               {"/?", true},         {"-h", true},       {"--help", true}};
  for (bool readable : {false, true}) {
    // A zorb.cfg that cannot be read: reading it fails with EIO.
    if (readable) {
      ASSERT_EQ(symlink("/proc/self/mem", (home.path + "zorb.cfg").c_str()), 0);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.word) + (readable ? ", unreadable zorb.cfg" : ", no zorb.cfg"));
      CapturedRun run = Run({c.word});
      EXPECT_EQ(run.exitCode, 0) << run.output;
      ASSERT_EQ(run.output.substr(0, version.size()), version);
      if (!c.usage) {
        EXPECT_EQ(run.output, version);
        continue;
      }
      for (const char* mode : {"CONFIG", "MAINT", "DOOR <n> <p>", "CHECK", "--version"})
        EXPECT_NE(run.output.find("\r\n  " + std::string(mode) + " "), std::string::npos) << mode;
      EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "no screen of the console";
    }
  }
  EXPECT_FALSE(home.Exists("ERROR.LOG"));
}

}  // namespace

}  // namespace zorb
