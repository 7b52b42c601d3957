#include "lists/move_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

namespace zorb {

using namespace std::string_literals;

namespace {

// The page entries of pages 1 to `last`.
ListLines Entries(int last) {
  ListLines lines;
  for (int page = 1; page <= last; ++page) {
    lines.push_back("call C:\\LORD\\zorb" + std::to_string(page) + ".bat * " +
                    std::to_string(page));
    lines.push_back("`2Deep Forest " + std::to_string(page));
  }
  return lines;
}

// A journal of a pass that adds page 2's entry to 3RDPARTY.DAT, fills page 2
// and shortens page 1: 3RDPARTY.DAT is written twice, first and last.
MoveJournal SampleJournal() {
  MoveJournal journal;
  journal.files = {{"3rdparty.da2", false, ""},
                   {"3rdparty.da1", true, DosText(Modules(11, 20))},
                   {"3rdparty.dat", true, DosText(JoinLines({{"; IGMs"}, Entries(1)}))}};
  journal.writes = {{"3rdparty.dat", DosText(JoinLines({{"; IGMs"}, Entries(2)}))},
                    {"3rdparty.da2", DosText(Module(20))},
                    {"3rdparty.da1", DosText(Modules(11, 19))},
                    {"3rdparty.dat", DosText(JoinLines({{"; IGMs"}, Entries(2)}))}};
  journal.writes[3].bytes += "\x1a";  // the last write differs from the first
  return journal;
}

bool SameJournal(const MoveJournal& a, const MoveJournal& b) {
  if (a.files.size() != b.files.size() || a.writes.size() != b.writes.size()) return false;
  for (std::size_t i = 0; i < a.files.size(); ++i) {
    if (a.files[i].name != b.files[i].name || a.files[i].existed != b.files[i].existed ||
        a.files[i].before != b.files[i].before) {
      return false;
    }
  }
  for (std::size_t i = 0; i < a.writes.size(); ++i) {
    if (a.writes[i].name != b.writes[i].name || a.writes[i].bytes != b.writes[i].bytes)
      return false;
  }
  return true;
}

TEST(MoveJournalTest, EncodedJournalReadsBackExactly) {
  MoveJournal journal = SampleJournal();
  // Bytes that look like the journal's own lines are only bytes.
  journal.writes[1].bytes = "end\r\nwrites 0\r\n\r\n\0x"s;
  MoveJournal read;
  ASSERT_TRUE(DecodeMoveJournal(EncodeMoveJournal(journal), read));
  EXPECT_TRUE(SameJournal(read, journal));
}

TEST(MoveJournalTest, OnlyAWholeJournalOfListFilesIsTaken) {
  const std::string whole = EncodeMoveJournal(SampleJournal());
  MoveJournal read;
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    EXPECT_FALSE(DecodeMoveJournal(whole.substr(0, cut), read)) << cut;
  }
  EXPECT_FALSE(DecodeMoveJournal(whole + "x", read));
  for (const char* name : {"START.BAT", "../3rdparty.dat", "3rdparty.da0", "3RDPARTY.DAT",
                           "/etc/passwd", "3rdparty.da10"}) {
    MoveJournal journal = SampleJournal();
    journal.files[0].name = journal.writes[1].name = name;
    EXPECT_FALSE(DecodeMoveJournal(EncodeMoveJournal(journal), read)) << name;
  }
  MoveJournal unlisted = SampleJournal();
  unlisted.writes[1].name = "3rdparty.da5";
  EXPECT_FALSE(DecodeMoveJournal(EncodeMoveJournal(unlisted), read));
}

class FinishInterruptedMoveTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string lord = dir.path;
  MoveJournal journal = SampleJournal();

  // The files as a pass leaves them after its first `made` writes.
  void CutAfter(std::size_t made) {
    for (const auto& entry : std::filesystem::directory_iterator(lord)) {
      std::filesystem::remove(entry.path());
    }
    for (const JournalFile& file : journal.files) {
      if (file.existed) WriteFileBytes(lord + file.name, file.before);
    }
    for (std::size_t w = 0; w < made; ++w) {
      WriteFileBytes(lord + journal.writes[w].name, journal.writes[w].bytes);
    }
    WriteMoveJournal(lord, journal);
  }
};

TEST_F(FinishInterruptedMoveTest, EveryCutIsFinishedToTheLastWrite) {
  for (std::size_t made = 0; made <= journal.writes.size(); ++made) {
    SCOPED_TRACE(made);
    CutAfter(made);
    EXPECT_EQ(FinishInterruptedMove(lord).outcome, InterruptedMove::kFinished);
    EXPECT_EQ(FileBytes(lord + "3rdparty.dat"), journal.writes[3].bytes);
    EXPECT_EQ(FileBytes(lord + "3rdparty.da1"), DosText(Modules(11, 19)));
    EXPECT_EQ(FileBytes(lord + "3rdparty.da2"), DosText(Module(20)));
    EXPECT_FALSE(std::filesystem::exists(MoveJournalName(lord)));
  }
  EXPECT_EQ(FinishInterruptedMove(lord).outcome, InterruptedMove::kNone);
}

TEST_F(FinishInterruptedMoveTest, AListChangedSinceIsMergedWithTheMove) {
  CutAfter(2);  // module 20 is on pages 1 and 2
  // An installer adds a module to page 1 before the next pass: the move
  // of module 20 is taken back, page 1 keeps the new module.
  const std::string edited = DosText(Modules(11, 21));
  WriteFileBytes(lord + "3rdparty.da1", edited);
  const InterruptedMoveEnd end = FinishInterruptedMove(lord);
  EXPECT_EQ(end.outcome, InterruptedMove::kMerged);
  EXPECT_EQ(end.changed, std::vector<std::string>{"3rdparty.da1"});
  EXPECT_EQ(FileBytes(lord + "3rdparty.da1"), edited);
  EXPECT_FALSE(std::filesystem::exists(lord + "3rdparty.da2"));
  // Page 2 holds nothing now: 3RDPARTY.DAT goes back to its old bytes, no
  // entry leading to it.
  EXPECT_EQ(FileBytes(lord + "3rdparty.dat"), journal.files[2].before);
  EXPECT_FALSE(std::filesystem::exists(MoveJournalName(lord)));
}

TEST_F(FinishInterruptedMoveTest, ChangesThatDoNotMergeLeaveEverythingAndTheJournal) {
  // Journals written by hand (no pass writes so), with page 1 changed since.
  const struct {
    const char* what;
    MoveJournal journal;
    std::map<std::string, std::string> now;  // every list file as it stands
  } cases[] = {
      // Writes that list a module the old bytes do not (module 2 comes
      // from nowhere): no choice lists each module as often as the change
      // asks.
      {"no choice lists what is wanted",
       {{{"3rdparty.da1", true, ""}, {"3rdparty.da2", true, DosText(Module(1))}},
        {{"3rdparty.da2", DosText(Module(2))}, {"3rdparty.da1", DosText(Module(1))}}},
       {{"3rdparty.da1", DosText(Module(2))}, {"3rdparty.da2", DosText(Module(2))}}},
      // Modules 1 and 2 on page 1 read as module 2 added to its old bytes
      // (each module once) as well as module 1 added to its write (module 1
      // twice): nothing shows which change the sysop made.
      {"two changes judge equally and ask for other lists",
       {{{"3rdparty.da1", true, DosText(Module(1))}, {"3rdparty.da2", false, ""}},
        {{"3rdparty.da2", DosText(Module(1))}, {"3rdparty.da1", DosText(Module(2))}}},
       {{"3rdparty.da1", DosText(Modules(1, 2))}, {"3rdparty.da2", DosText(Module(1))}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(lord)) {
      std::filesystem::remove(entry.path());
    }
    for (const auto& [name, bytes] : c.now) WriteFileBytes(lord + name, bytes);
    WriteMoveJournal(lord, c.journal);
    const std::string journalBytes = FileBytes(MoveJournalName(lord));
    const InterruptedMoveEnd end = FinishInterruptedMove(lord);
    EXPECT_EQ(end.outcome, InterruptedMove::kUnmerged);
    EXPECT_EQ(end.changed, std::vector<std::string>{"3rdparty.da1"});
    for (const auto& [name, bytes] : c.now) EXPECT_EQ(FileBytes(lord + name), bytes) << name;
    EXPECT_EQ(FileBytes(MoveJournalName(lord)), journalBytes);
  }
}

TEST_F(FinishInterruptedMoveTest, ADamagedJournalIsRemovedAndNothingWritten) {
  CutAfter(1);
  const std::string whole = FileBytes(MoveJournalName(lord));
  WriteFileBytes(MoveJournalName(lord), whole.substr(0, whole.size() / 2));
  EXPECT_EQ(FinishInterruptedMove(lord).outcome, InterruptedMove::kDamaged);
  EXPECT_EQ(FileBytes(lord + "3rdparty.dat"), journal.writes[0].bytes);
  EXPECT_EQ(FileBytes(lord + "3rdparty.da1"), journal.files[1].before);
  EXPECT_FALSE(std::filesystem::exists(lord + "3rdparty.da2"));
  EXPECT_FALSE(std::filesystem::exists(MoveJournalName(lord)));
}

}  // namespace

}  // namespace zorb
