// The maintenance pass on a 3RDPARTY.DAT as editors and DOS programs leave
// it: saved by Notepad as UTF-8 (a byte-order mark before the first line) or
// with bare CR line ends. The pass must read the same modules as from plain
// DOS text, and write its files as plain DOS text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/list_files.h"
#include "tests/support/pty_process.h"
#include "tests/support/zorb_beside_lord.h"

namespace zorb {

namespace {

// The lines with a bare CR after each.
std::string CrText(const ListLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r";
  return text;
}

TEST(ListTextFilesTest, PassReadsNotepadAndDosLineEndsAsPlainText) {
  const std::string comment = "; Other Places of this BBS";
  const ListLines lines = JoinLines({{comment}, Modules(1, 10)});
  const std::string mark = "\xEF\xBB\xBF";
  struct TextCase {
    const char* name;
    std::string bytes;
  };
  const std::vector<TextCase> cases = {
      {"byte-order mark", mark + DosText(lines)},
      {"bare CR line ends", CrText(lines)},
      {"byte-order mark and bare CR line ends", mark + CrText(lines)},
      {"two byte-order marks", mark + mark + DosText(lines)},
  };
  for (const TextCase& c : cases) {
    ZorbBesideLord place;
    place.Configure(2);
    WriteFileBytes(place.lord + "3RDPARTY.DAT", c.bytes);
    PtyProcess zorb({place.home + "ZORB.EXE", "MAINT"}, "", {}, 25, 200);
    EXPECT_TRUE(zorb.WaitFor("Finished.")) << c.name << zorb.Output();
    ASSERT_EQ(zorb.WaitExit(), 0) << c.name;
    // As from plain DOS text: the comment stays a comment, the pairs stay
    // pairs, and the rewrite holds no mark.
    const ListLines entry = {"call " + place.lord + "zorb1.bat * 1", "`2Deep Forest"};
    EXPECT_EQ(FileBytes(place.lord + "3RDPARTY.DAT"),
              DosText(JoinLines({{comment}, entry, Modules(1, 7)})))
        << c.name;
    EXPECT_EQ(FileBytes(place.lord + "3rdparty.da1"), DosText(Modules(8, 10))) << c.name;
  }
}

}  // namespace

}  // namespace zorb
