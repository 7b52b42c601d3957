/*
 * Checks the loop batch file both as bytes on disk, written into a temporary directory, and as the
 * list of lines for a given home directory. The second way lets a test try homes with blanks and
 * percent signs without having such a directory.
 */
#include "lists/loop_batch_file.h"

#include <gtest/gtest.h>

#include "lists/lord_files.h"
#include "platform/dos_files.h"
#include "tests/support/list_files.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

TEST(LoopBatchFileTest, WriteLoopBatchFileWritesTheElevenLines) {
  TempDir dir;
  WriteLoopBatchFile(dir.path, 3);
  EXPECT_EQ(LoopBatchFileName(dir.path, 3), dir.path + "zorb3.bat");
  // Comparing bytes covers the line ends too. The command is expected without quotes, so HomeDir()
  // must hold no blank or percent here.
  EXPECT_EQ(FileBytes(dir.path + "zorb3.bat"),
            DosText({":START", "@ECHO OFF", HomeDir() + "zorb.exe DOOR %1 %2",
                     "if errorlevel 1 goto proc1", "if errorlevel 0 goto DONE", ":PROC1",
                     "CALL RUN%1.BAT", "if errorlevel 1 goto DONE", "if errorlevel 0 goto START",
                     "goto START", ":DONE"}));
}

TEST(LoopBatchFileTest, EveryPageGetsTheSameLoop) {
  TempDir dir;
  WriteLoopBatchFile(dir.path, 1);
  WriteLoopBatchFile(dir.path, 9);
  EXPECT_EQ(FileBytes(dir.path + "zorb1.bat"), FileBytes(dir.path + "zorb9.bat"));
  EXPECT_EQ(LoopBatchLines("/opt/zorb/")[2], "/opt/zorb/zorb.exe DOOR %1 %2");
}

// cmd takes a lone "%" as the start of a variable: "C:\BBS 100%\ZORB\"
// written as it stands would run "C:\BBS 1001 ...".
TEST(LoopBatchFileTest, APercentInZorbsHomeIsDoubledAndTheParametersAreNot) {
  EXPECT_EQ(LoopBatchLines("/srv/100%/zorb/")[2], "/srv/100%%/zorb/zorb.exe DOOR %1 %2");
  // The blank brings the quotes, which close before DOOR so that the parameters stay separate
  // arguments.
  EXPECT_EQ(LoopBatchLines("/srv/bbs 100%/zorb/")[2],
            "\"/srv/bbs 100%%/zorb/zorb.exe\" DOOR %1 %2");
  EXPECT_EQ(LoopBatchLines("/srv/100%/zorb/")[6], "CALL RUN%1.BAT");
}

}  // namespace

}  // namespace zorb
