// The module manager of build/ZORB.EXE CONFIG (main-menu key T) on a pty:
// the running numbering over 3RDPARTY.DAT and the page files, the listing
// with its MORE prompt, deletion by number, and the bumper stickers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "lists/pass_lock.h"
#include "platform/dos_files.h"
#include "platform/file_lock.h"
#include "sysop_console/bumper_stickers.h"
#include "tests/support/console_session.h"
#include "tests/support/run_capture.h"

namespace zorb {

namespace {

const std::string kManagerMenu = "  (D)elete IGM - (L)ist IGMs - (B)umper Sticker - (Q)uit";

// Into the manager from the main menu.
void StartManager(ConsoleSession& s) {
  s.WriteConfig();
  s.Start();
  ASSERT_TRUE(s.ExpectMenu());
  s.Keys("t");
  ASSERT_TRUE(s.Expect(kManagerMenu));
}

// What the sysop sees between the current manager menu line and the next.
std::string UntilNextMenu(ConsoleSession& s) {
  size_t from = s.matchedTo;
  EXPECT_TRUE(s.Expect(kManagerMenu));
  return s.PlainOutput().substr(from, s.matchedTo - kManagerMenu.size() - from);
}

// Key L: the listing.
std::string List(ConsoleSession& s) {
  s.Keys("l");
  return UntilNextMenu(s);
}

// Key D and the answer: the answer as echoed and what the manager says
// before its menu line.
std::string Delete(ConsoleSession& s, const std::string& answer) {
  s.Keys("d");
  EXPECT_TRUE(s.Expect("Which one? "));
  s.Line(answer);
  return UntilNextMenu(s);
}

void QuitAll(ConsoleSession& s) {
  s.Keys("q");
  ASSERT_TRUE(s.ExpectMenu());
  s.Keys("q");
  EXPECT_EQ(s.Exit(), 0);
}

// The listing lines of tests/support's modules first to last, numbered from
// `number`.
std::string Listed(int number, int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n, ++number) {
    text += (number < 10 ? "   (" : "  (") + std::to_string(number) + ") Game " +
            std::to_string(n) + "\n";
  }
  return text;
}

// The manager's one line while a move journal is left, and the empty line
// before its menu.
std::string JournalRefusal(const ConsoleSession& s) {
  return "A cut-short pass left " + s.lord +
         "zorbmove.jnl: run the maintenance pass (R) first; nothing deleted.\n\n";
}

struct ConfigModuleManagerTest : ::testing::Test {
  ConsoleSession s;
};

TEST_F(ConfigModuleManagerTest, ListsAcrossFilesAndDeletesByNumber) {
  s.WriteLord("3rdparty.da1",
              DosText({"; page one", "a.exe *", "`2Alpha", "", "b.exe *", "`2Beta"}));
  s.WriteLord("3RDPARTY.DAT",
              DosText(JoinLines({{"call " + s.lord + "zorb1.bat * 1", "`2Deep Forest"},
                                 Module(1),
                                 {"call " + s.lord + "zorb2.bat * 2", "`2Deep Forest`%: `0North"},
                                 Module(2)})));
  const std::string list = s.ReadLord("3RDPARTY.DAT");
  StartManager(s);
  // Page files sort before 3RDPARTY.DAT; page entries are not listed.
  EXPECT_EQ(List(s), "\n\n   (1) Alpha\n   (2) Beta\n" + Listed(3, 1, 2) + "\n");
  EXPECT_EQ(Delete(s, "2"), "2\n\nDeleting...\n\n");
  EXPECT_EQ(s.ReadLord("3rdparty.da1"), DosText({"; page one", "a.exe *", "`2Alpha"}));
  EXPECT_EQ(s.ReadLord("3RDPARTY.DAT"), list);
  // Renumbered at once.
  EXPECT_EQ(List(s), "\n\n   (1) Alpha\n" + Listed(2, 1, 2) + "\n");
  QuitAll(s);
}

// The manager's search matches as DOS did: a backup of a list file is not
// one of them, so its modules are neither listed nor deleted from it.
TEST_F(ConfigModuleManagerTest, BackupsOfListFilesAreNotListed) {
  s.WriteLord("3RDPARTY.DAT", DosText(Module(1)));
  s.WriteLord("3rdparty.da1", DosText(Module(2)));
  const std::vector<std::string> backups = {"3RDPARTY.DAT.BAK", "3rdparty.dat~",
                                            "3rdparty.da1.old"};
  int n = 3;
  for (const std::string& name : backups) s.WriteLord(name, DosText(Module(n++)));
  StartManager(s);
  EXPECT_EQ(List(s), "\n\n" + Listed(1, 2, 2) + Listed(2, 1, 1) + "\n");
  EXPECT_EQ(Delete(s, "3"), "3\n\nOut of range.\n\n");
  n = 3;
  for (const std::string& name : backups) EXPECT_EQ(s.ReadLord(name), DosText(Module(n++))) << name;
  QuitAll(s);
}

TEST_F(ConfigModuleManagerTest, DeleteTable) {
  struct Case {
    const char* what;
    ListLines file;
    const char* answer;
    ListLines after;
  } cases[] = {
      {"command and display line separated by an empty line",
       {"a.exe *", "", "`2Alpha", "b.exe *", "`2Beta"},
       "1",
       {"`2Alpha", "b.exe *", "`2Beta"}},
      {"separated by a comment line",
       {"a.exe *", "; note", "`2Alpha", "b.exe *", "`2Beta"},
       "1",
       {"`2Alpha", "b.exe *", "`2Beta"}},
      {"every empty line of the file goes",
       {"", "a.exe *", "`2Alpha", "", "b.exe *", "`2Beta", ""},
       " 2",
       {"a.exe *", "`2Alpha"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConsoleSession scene;
    scene.WriteLord("3rdparty.da1", DosText(c.file));
    StartManager(scene);
    EXPECT_EQ(Delete(scene, c.answer), c.answer + std::string("\n\nDeleting...\n\n"));
    EXPECT_EQ(scene.ReadLord("3rdparty.da1"), DosText(c.after));
    QuitAll(scene);
  }
}

// A hundred modules: the pass fills every page and leaves page 9 holding
// 19 modules beyond its nine, where no later page can take them. The
// manager lists every one of them and deletes the last, page 9's surplus.
TEST_F(ConfigModuleManagerTest, EveryModuleOfEveryListIsListedAndDeleted) {
  s.WriteConfig();
  s.WriteLord("3RDPARTY.DAT", DosText(Modules(1, 100)));
  const CapturedRun maint = RunCaptured({s.home + "ZORB.EXE", "MAINT"}, s.work);
  ASSERT_EQ(maint.exitCode, 0) << maint.output;
  ASSERT_NE(maint.output.find("holds \x1b[1;37m19"), std::string::npos) << maint.output;
  const std::string page9 = s.ReadLord("3rdparty.da9");
  ASSERT_EQ(SplitTextLines(page9).size(), 56u);

  StartManager(s);
  s.Keys("l");
  for (int shown = 20; shown <= 100; shown += 20) {
    ASSERT_TRUE(s.Expect("<MORE>"));
    s.Keys(" ");
  }
  UntilNextMenu(s);
  const std::string all = s.PlainOutput();
  for (int n = 1; n <= 100; ++n) {
    const std::string name = ") Game " + std::to_string(n) + "\n";
    EXPECT_NE(all.find(name), std::string::npos) << name;
    EXPECT_EQ(all.find(name), all.rfind(name)) << name;
  }
  EXPECT_NE(all.find("\n (100) Game "), std::string::npos);
  EXPECT_EQ(all.find("(101)"), std::string::npos);

  // Number 100 is page 9's last module (3RDPARTY.DAT, listed last, holds
  // only page entries).
  const std::vector<std::string> lines = SplitTextLines(page9);
  const std::string last = lines[lines.size() - 1].substr(2);
  EXPECT_NE(all.find("(100) " + last + "\n"), std::string::npos) << last;
  EXPECT_EQ(Delete(s, "100"), "100\n\nDeleting...\n\n");
  EXPECT_EQ(s.ReadLord("3rdparty.da9"),
            JoinTextLines(std::vector<std::string>(lines.begin(), lines.end() - 2)));
  QuitAll(s);
}

TEST_F(ConfigModuleManagerTest, TwentyEntriesThenMore) {
  s.WriteLord("3rdparty.da1", DosText(Modules(1, 9)));
  s.WriteLord("3rdparty.da2", DosText(Modules(10, 18)));
  s.WriteLord("3rdparty.dat", DosText(Modules(19, 20)));
  StartManager(s);
  s.Keys("l");
  ASSERT_TRUE(s.Expect(Listed(1, 1, 20) + "<MORE>"));
  s.Keys("x");
  EXPECT_EQ(UntilNextMenu(s), "\n\n");
  QuitAll(s);
}

TEST_F(ConfigModuleManagerTest, KeyDuringListingOpensItsFunctionAndOutOfRangeAnswers) {
  s.WriteLord("3rdparty.da1", DosText(Modules(1, 9)));
  s.WriteLord("3rdparty.da2", DosText(Modules(10, 18)));
  s.WriteLord("3rdparty.da3", DosText(Modules(19, 27)));
  auto before = DirectoryFiles(s.lord);
  StartManager(s);
  s.Keys("l");
  ASSERT_TRUE(s.Expect(Listed(1, 1, 20) + "<MORE>"));
  // A key for the prompt, and D typed while the listing goes on: the listing
  // stops and D asks its question with no further key.
  s.Keys(" d");
  ASSERT_TRUE(s.Expect("\n\n" + kManagerMenu + "\n\nWhich one? "));
  EXPECT_EQ(s.PlainOutput().find("(21)"), std::string::npos);
  s.Line("28");
  EXPECT_EQ(UntilNextMenu(s), "28\n\nOut of range.\n\n");
  for (const char* answer : {"0", "", "257", "x", "3x", "-1", "99999999999999"}) {
    EXPECT_EQ(Delete(s, answer), std::string(answer) + "\n\nOut of range.\n\n") << answer;
  }
  EXPECT_EQ(DirectoryFiles(s.lord), before);
  EXPECT_EQ(Delete(s, "27"), "27\n\nDeleting...\n\n");
  EXPECT_EQ(s.ReadLord("3rdparty.da3"), DosText(Modules(19, 26)));
  QuitAll(s);
}

// A deletion takes the lists' lock as a pass does: while another holds it
// the manager waits, changing nothing, and deletes once it is let go of;
// unless the holder moved the chosen module meanwhile.
TEST_F(ConfigModuleManagerTest, DeleteWaitsForTheHolderOfTheListsLock) {
  struct Case {
    const char* what;
    ListLines meanwhile;  // what the holder leaves in the page file
    bool cutShort;        // the holder leaves its move journal too
    const char* told;
    ListLines after;
  } cases[] = {
      {"the lists as they were", Modules(1, 3), false, "", JoinLines({Module(1), Module(3)})},
      // Module 1 went to another page: line 3 is now module 3's.
      {"the chosen module moved", Modules(2, 4), false,
       "The lists changed meanwhile: nothing deleted.\n", Modules(2, 4)},
      {"the holder cut short", Modules(1, 3), true, "", Modules(1, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConsoleSession scene;
    scene.WriteLord("3rdparty.da1", DosText(Modules(1, 3)));
    FileLock held;
    ASSERT_EQ(TryTakeFileLock(PassLockName(scene.lord), held), LockAttempt::kTaken);
    StartManager(scene);
    scene.Keys("d");
    ASSERT_TRUE(scene.Expect("Which one? "));
    scene.Line("2");
    ASSERT_TRUE(scene.Expect(
        "Deleting...\nAnother maintenance pass is running: waiting for it to end...\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(scene.ReadLord("3rdparty.da1"), DosText(Modules(1, 3)));
    scene.WriteLord("3rdparty.da1", DosText(c.meanwhile));
    if (c.cutShort) scene.WriteLord("zorbmove.jnl", "ZORB move journal 1\r\n");
    ReleaseFileLock(held);
    EXPECT_EQ(UntilNextMenu(scene),
              c.cutShort ? JournalRefusal(scene) : c.told + std::string("\n"));
    EXPECT_EQ(scene.ReadLord("3rdparty.da1"), DosText(c.after));
    EXPECT_FALSE(scene.LordHas("zorbpass.lck"));
    QuitAll(scene);
  }
}

// While a cut-short pass's journal is left, its moving modules stand in two
// files: the manager deletes nothing and says to run the pass first, before
// it asks which module, and again when a pass it waited for left one.
TEST_F(ConfigModuleManagerTest, DeleteRefusesWhileAMoveJournalIsLeft) {
  s.WriteLord("3RDPARTY.DAT", DosText(Modules(1, 2)));
  s.WriteLord("3rdparty.da1", DosText(Modules(2, 3)));
  s.WriteLord("zorbmove.jnl", "ZORB move journal 1\r\n");
  const auto before = DirectoryFiles(s.lord);
  StartManager(s);
  s.Keys("d");
  EXPECT_EQ(UntilNextMenu(s), "\n\n" + JournalRefusal(s));
  EXPECT_EQ(DirectoryFiles(s.lord), before);
  // Once the pass has run, the journal is gone and the manager deletes.
  std::filesystem::remove(s.lord + "zorbmove.jnl");
  EXPECT_EQ(Delete(s, "1"), "1\n\nDeleting...\n\n");
  EXPECT_EQ(s.ReadLord("3rdparty.da1"), DosText(Module(3)));
  QuitAll(s);
}

TEST_F(ConfigModuleManagerTest, BumperStickerShowsOneSlogan) {
  StartManager(s);
  s.Keys("b");
  std::string shown = UntilNextMenu(s);
  const std::string header = "\n\n\n     The Return of the Bumper Sticker Funnies! by Halvorsk\n\n";
  ASSERT_EQ(shown.substr(0, header.size()), header) << shown;
  std::string slogan = shown.substr(header.size());
  bool known = false;
  for (int i = 0; i < kBumperStickerCount; ++i) known |= slogan == BumperSticker(i) + "\n\n";
  EXPECT_TRUE(known) << slogan;
  QuitAll(s);
}

}  // namespace

}  // namespace zorb
