// The first-run setup and the main menu of build/ZORB.EXE CONFIG, typed at
// on a pty the way a sysop types.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/console_session.h"

namespace zorb {

namespace {

const std::string kBackspace = "\x7f";

struct ConfigSetupTest : ::testing::Test {
  ConsoleSession s;

  // Erases the offered HomeDir and types `path`.
  std::string Retype(const std::string& path) {
    std::string keys;
    for (size_t i = 0; i < s.home.size(); ++i) keys += kBackspace;
    return keys + path + "\r";
  }

  // The names the batch question was asked about, in order.
  std::vector<std::string> OfferedBatchFiles() {
    std::vector<std::string> names;
    std::string plain = s.PlainOutput();
    std::regex question("Is (\\S+) your LORD Batch file");
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), question);
         it != std::sregex_iterator(); ++it) {
      names.push_back((*it)[1]);
    }
    return names;
  }

  // The batch files of a fresh LORD directory: START.BAT (stored as
  // `startName`), the skip list in mixed case, names with LSS in them, and
  // two others.
  void WriteBatchFiles(const std::string& startName = "START.BAT") {
    s.WriteLord(startName, "@ECHO OFF\r\n");
    for (const char* name : {"AAA.BAT", "LORD.BAT", "lssetup.bat", "Blss.bat", "DLRIP.BAT",
                             "doattrib.bat", "NoAttrib.Bat", "start.txt"}) {
      s.WriteLord(name, "@ECHO OFF\n");
    }
  }
};

TEST_F(ConfigSetupTest, FirstRunOnAFreshLordDirectory) {
  WriteBatchFiles();
  s.Start();
  ASSERT_TRUE(s.Expect("Welcome to a revolutionary product by Halvorsk"));
  ASSERT_TRUE(s.Expect("Path to LORD?:"));
  ASSERT_TRUE(s.Expect(s.home));  // HomeDir is offered as the answer

  s.Keys(Retype(s.root.path + "nowhere"));
  ASSERT_TRUE(s.Expect("NOT VERIFIED!"));
  ASSERT_TRUE(s.Expect("Path to LORD?:"));
  ASSERT_TRUE(s.Expect(s.home));  // offered again, not the refused answer
  // LORD's directory typed without its trailing "/".
  s.Keys(Retype(s.lord.substr(0, s.lord.size() - 1)));
  ASSERT_TRUE(s.Expect("VERIFIED!"));
  EXPECT_NE(s.Screen().find("Path to LORD is...VERIFIED!"), std::string::npos) << s.Screen();

  ASSERT_TRUE(s.Expect("your LORD Batch file (that you run LORD from)? [Y/N] "));
  s.Keys("x1 \r");  // not Y or N: ignored, nothing shown
  s.Keys("n");
  ASSERT_TRUE(s.Expect("your LORD Batch file (that you run LORD from)? [Y/N] "));
  s.Keys("N");
  ASSERT_TRUE(s.Expect("your LORD Batch file (that you run LORD from)? [Y/N] "));
  s.Keys("y");
  ASSERT_TRUE(s.Expect("How many modules (min) would you like"));
  EXPECT_EQ(OfferedBatchFiles(), (std::vector<std::string>{"START.BAT", "AAA.BAT", "LORD.BAT"}));
  std::string plain = s.PlainOutput();
  EXPECT_NE(plain.find("Is START.BAT your LORD Batch file (that you run LORD from)? [Y/N] N\n"),
            std::string::npos);
  EXPECT_NE(plain.find("Is LORD.BAT your LORD Batch file (that you run LORD from)? [Y/N] Y\n"),
            std::string::npos);

  for (const char* refused : {"0", "9", "12", "x", "257", ""}) {
    ASSERT_TRUE(s.Expect("(1 - 8, 2 is recommended)")) << refused;
    s.Line(refused);
    ASSERT_TRUE(s.Expect("Invalid number.  Try Again.")) << refused;
  }
  ASSERT_TRUE(s.Expect("(1 - 8, 2 is recommended)"));
  s.Line("8");
  ASSERT_TRUE(s.ExpectMenu());
  EXPECT_EQ(s.root.Read("zorb/zorb.cfg"), DosText({s.lord, s.lord + "LORD.BAT", "8"}));
  EXPECT_FALSE(s.root.Exists("work/zorb.cfg"));
  s.Keys("q");
  EXPECT_EQ(s.Exit(), 0);
}

TEST_F(ConfigSetupTest, NoBatchFileChosenEndsWithoutConfig) {
  WriteBatchFiles("start.bat");  // asked about once, as START.BAT
  s.Start();
  ASSERT_TRUE(s.Expect("Path to LORD?:"));
  s.Keys(Retype(s.lord));
  ASSERT_TRUE(s.Expect("VERIFIED!"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(s.Expect("your LORD Batch file (that you run LORD from)? [Y/N] "));
    s.Keys("n");
  }
  ASSERT_TRUE(
      s.Expect("In order for LORD to be run properly, it must be run from a batch file.\n"));
  ASSERT_TRUE(s.Expect("Please read your LORD manual, and install properly.\n"));
  EXPECT_EQ(s.Exit(), 0);
  EXPECT_EQ(OfferedBatchFiles(), (std::vector<std::string>{"START.BAT", "AAA.BAT", "LORD.BAT"}));
  EXPECT_FALSE(s.root.Exists("zorb/zorb.cfg"));
  EXPECT_FALSE(s.root.Exists("work/zorb.cfg"));
}

TEST_F(ConfigSetupTest, MenuIgnoresOtherKeysAndQuitsAtOnce) {
  s.WriteConfig();
  s.Start();
  ASSERT_TRUE(s.ExpectMenu());
  std::string menu = s.Screen();
  EXPECT_EQ(menu,
            "Welcome to a revolutionary product by Halvorsk\n"
            "\n"
            ".......... ZORB! ..........\n"
            "\n"
            "        (I)nstall ZORB into your LORD Batch File\n"
            "        (U)ninstall ZORB\n"
            "        (C)hange Crucial ZORB Values\n"
            "        (R)un ZORB in Maintenance Mode\n"
            "        (T)he Incredible IGM Manager\n"
            "\n"
            "        (Q)uit the ZORB Config System");
  // Enter, Escape, letters, F1, PgUp and Ins (whose scan codes are the codes
  // of I and R): none of them does anything.
  s.Keys("x\r\x1bz\x1bOP\x1b[5~\x1b[2~5");
  s.Keys("q");
  EXPECT_EQ(s.Exit(), 0);
  EXPECT_EQ(s.OutputSinceMatch(), "\n");
  EXPECT_EQ(s.Screen(), menu);
}

TEST_F(ConfigSetupTest, ChangeOpenSlotsRewritesOnlyTheNumber) {
  // zorb.cfg beside the program, and a decoy in the working directory.
  s.root.Write("zorb/zorb.cfg", DosText({s.lord, s.lord + "Start.Bat", "2"}));
  s.root.Write("work/zorb.cfg", DosText({"/decoy/", "/decoy/START.BAT", "4"}));
  s.Start({});
  ASSERT_TRUE(s.ExpectMenu());
  s.Keys("c");
  ASSERT_TRUE(
      s.Expect("How many modules (min) would you like \"open\" in the main \"Other "
               "Places\" menu?\n"));
  ASSERT_TRUE(s.Expect("(This means you can install this many new modules into LORD)\n"));
  ASSERT_TRUE(s.Expect("(1 - 8, 2 is recommended)"));
  s.Line("  5");
  ASSERT_TRUE(s.Expect("Welcome to a revolutionary product by Halvorsk"));
  ASSERT_TRUE(s.ExpectMenu());
  EXPECT_EQ(s.root.Read("zorb/zorb.cfg"), DosText({s.lord, s.lord + "Start.Bat", "5"}));
  EXPECT_EQ(s.root.Read("work/zorb.cfg"), DosText({"/decoy/", "/decoy/START.BAT", "4"}));
  s.Keys("Q");
  EXPECT_EQ(s.Exit(), 0);
}

TEST_F(ConfigSetupTest, MaintenanceKeyRunsThePassAndComesBack) {
  s.WriteConfig();
  s.WriteLord("3RDPARTY.DAT", DosText(Modules(1, 9)));
  s.Start();
  ASSERT_TRUE(s.ExpectMenu());
  s.Keys("r");
  ASSERT_TRUE(s.Expect("Finished.\n<MORE>"));
  s.Keys(" ");
  ASSERT_TRUE(s.Expect("Welcome to a revolutionary product by Halvorsk"));
  ASSERT_TRUE(s.ExpectMenu());
  // Two places kept open: two of the nine modules went to page 1.
  EXPECT_EQ(s.ReadLord("3rdparty.da1"), DosText(Modules(8, 9)));
  s.Keys("q");
  EXPECT_EQ(s.Exit(), 0);
}

}  // namespace

}  // namespace zorb
