/*
 * Pins the exact wording of the exit code and failure texts and the form of a hexadecimal word.
 * The rows mix codes that have a text of their own with neighbours that have none, so that the
 * fallback to the bare number is covered too.
 */
#include "termination/exit_texts.h"

#include <gtest/gtest.h>

namespace {

// Codes 1 and 10 lie beside named ones and still come out as plain numbers.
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

// The prefix follows the range of the code, with or without a text: 99 is still a DOS error, 100
// and 149 are I/O errors, 150 and 199 critical ones. Prefixes are padded so that the colon stands
// in the same column.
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

// 10 shows the padding with zeros, and 0x1234 would reveal digits in the wrong order, which 0xFFFF
// cannot.
TEST(ExitTextsTest, HexWordIsFourCapitalDigits) {
  struct Case {
    uint16_t value;
    std::string text;
  } cases[] = {{0, "0000"},      {10, "000A"},     {255, "00FF"},
               {0xBEEF, "BEEF"}, {0xFFFF, "FFFF"}, {0x1234, "1234"}};
  for (const Case& c : cases) EXPECT_EQ(HexWord(c.value), c.text) << c.value;
}

}  // namespace
