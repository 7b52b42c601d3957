/*
 * Builds the door loop as a list of lines and writes it out; the page picks only the file's name,
 * not its text.
 */
#include "lists/loop_batch_file.h"

#include "dos/batch_percent.h"
#include "dos/command_path.h"
#include "lists/lord_files.h"
#include "platform/dos_files.h"

namespace zorb {

// "if errorlevel N" holds for N and above, so each test for 1 must come before the test for 0.
std::vector<std::string> LoopBatchLines(const std::string& homeDir) {
  return {
      ":START",
      "@ECHO OFF",
      // Only the path's own "%" are doubled: %1 and %2 are the loop's
      // parameters.
      BatchLiteral(CommandLinePath(homeDir + "zorb.exe")) + " DOOR %1 %2",
      "if errorlevel 1 goto proc1",
      "if errorlevel 0 goto DONE",
      ":PROC1",
      "CALL RUN%1.BAT",
      "if errorlevel 1 goto DONE",
      "if errorlevel 0 goto START",
      "goto START",
      ":DONE",
  };
}

void WriteLoopBatchFile(const std::string& lordDir, int page) {
  ReplaceTextFile(LoopBatchFileName(lordDir, page), LoopBatchLines(HomeDir()));
}

}  // namespace zorb
