/*
 * Checks the texts word for word, since padding, punctuation and capitals are part of what is
 * shown and logged. The code and hexadecimal tests are plain tables of input and expected text.
 * The file line test also needs a real directory, because that function looks at the disk to tell
 * directories apart and to find the stored name.
 */
#include "termination/exit_texts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// Besides the whole table this covers the gap at 1 and the codes past its end, which must come
// back as bare numbers.
TEST(ExitTextsTest, ExitCodeTextNamesTheTableCodes) {
  struct Case {
    int code;
    std::string text;
  } cases[] = {
      {0, "Normal Termination"},
      {1, "1"},
      {2, "Time Limit Exceeded"},
      {3, "User Inactivity Timeout"},
      {4, "Cannot Find Dorinfo1.def"},
      {5, "Cannot Find ExitInfo.Bbs"},
      {6, "Directory Change/Read Error"},
      {7, "CTS Timeout"},
      {8, "Forced Exit via RAXIT Semaphore"},
      {9, "Cannot Find Door.Sys"},
      {10, "10"},
      {255, "255"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExitCodeText(c.code), c.text) << c.code;
}

// The rows sit on both sides of the class borders, such as 99 and 100 or 149 and 150, and include
// codes inside a class that have no text of their own (18, 217). 0 and 250 fall outside all
// classes.
TEST(ExitTextsTest, FailureTextIsPrefixAndTextOrNumber) {
  struct Case {
    int code;
    std::string text;
  } cases[] = {
      {2, "DOS ERROR      :File not found"},
      {5, "DOS ERROR      :File access denied"},
      {17, "DOS ERROR      :Can't rename across drives"},
      {18, "DOS ERROR      :18"},
      {99, "DOS ERROR      :99"},
      {100, "I/O ERROR      :Disk read error, read past eof on Typed File"},
      {103, "I/O ERROR      :File not open"},
      {149, "I/O ERROR      :149"},
      {150, "CRITICAL ERROR :Disk is write-protected"},
      {162, "CRITICAL ERROR :Hardware failure"},
      {199, "CRITICAL ERROR :199"},
      {203, "FATAL ERROR    :Heap overflow (Not enough memory to run)"},
      {207, "FATAL ERROR    :Bad floating point operation"},
      {217, "FATAL ERROR    :217"},
      {250, "UNKNOWN ERROR  :250"},
      {0, "UNKNOWN ERROR  :0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureText(c.code), c.text) << c.code;
}

// Small values show the zero padding, and 0xBEEF shows that the digits keep their order and are
// capitals.
TEST(ExitTextsTest, HexWordIsFourCapitalDigits) {
  struct Case {
    uint16_t value;
    std::string text;
  } cases[] = {{0, "0000"},      {10, "000A"},     {255, "00FF"},
               {0xBEEF, "BEEF"}, {0xFFFF, "FFFF"}, {0x1234, "1234"}};
  for (const Case& c : cases) EXPECT_EQ(HexWord(c.value), c.text) << c.value;
}

// The line names the file as it is stored (its case) and says what is
// wrong in words a sysop can act on.
TEST(ExitTextsTest, FileFailureLineNamesTheStoredFileAndWhy) {
  TempDir dir;
  // Stored in capitals while the cases ask in small letters, so a line that merely echoed the path
  // it was given would fail.
  std::filesystem::create_directories(dir.path + "PAGES.DA8");
  dir.Write("LIST.DAT", "x");
  // No file operation really fails here; the codes are handed in. The first row passes 5 for a
  // directory and must still say so, as the directory check outranks the code. The two "gone" rows
  // have nothing on disk to match, so their names stay as typed.
  struct Case {
    std::string name;
    bool writing;
    int code;
    std::string line;
  } cases[] = {
      {"pages.da8", true, 5, "Can't write " + dir.path + "PAGES.DA8: it is a directory."},
      {"list.dat", true, 5,
       "Can't write " + dir.path +
           "LIST.DAT: access denied (read-only, no permission, or no plain file: a FIFO, a "
           "device)."},
      {"list.dat", false, 5,
       "Can't read " + dir.path +
           "LIST.DAT: access denied (no permission, or no plain file: a FIFO, a device)."},
      {"gone.dat", false, 2, "Can't read " + dir.path + "gone.dat: it is not there."},
      {"gone/x.dat", false, 3,
       "Can't read " + dir.path + "gone/x.dat: a directory on its path is not there."},
      {"list.dat", true, 101,
       "Can't write " + dir.path +
           "LIST.DAT: the disk is full (or a file-size limit, or a disk error)."},
      {"list.dat", true, 162,
       "Can't write " + dir.path + "LIST.DAT: CRITICAL ERROR :Hardware failure."},
  };
  // A file name occurs in several rows, so the failure message adds the code, as in "list.dat101".
  for (const Case& c : cases)
    EXPECT_EQ(FileFailureLine(dir.path + c.name, c.writing, c.code), c.line) << c.name << c.code;
}

}  // namespace

}  // namespace zorb
