/*
 * Leads the sysop through the first configuration: LORD's directory, then a batch file found in
 * it, then the number of open slots. The answers are held in local variables and written together
 * at the end, so leaving the dialogue early writes no configuration.
 */
#include "sysop_console/first_run_setup.h"

#include <vector>

#include "dos/upper_case.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "sysop_console/banner.h"
#include "sysop_console/console_keys.h"
#include "sysop_console/local_read_line.h"
#include "sysop_console/open_slots.h"
#include "text/color_text.h"
#include "zorb_cfg/program_config.h"

namespace zorb {

namespace {

// Asks until lord.exe is found, with no way to give up. The result ends in a separator, so file
// names can be appended to it directly.
std::string AskLordDir() {
  for (;;) {
    WriteColorLine(kLocalSink, "");
    WriteColor(kLocalSink, "`0Path to LORD?:`% ");
    // Each try starts again from ZORB's own directory, not the refused answer.
    std::string lordDir = LordDirFromAnswer(LocalReadLine(HomeDir()));
    WriteColorLine(kLocalSink, "");
    WriteColor(kLocalSink, "`0Path to LORD is...");
    if (FileExists(lordDir + "lord.exe")) {
      WriteColorLine(kLocalSink, "`2VERIFIED!");
      WriteColorLine(kLocalSink, "");
      return lordDir;
    }
    WriteColorLine(kLocalSink, "`@NOT VERIFIED!");
    WriteColorLine(kLocalSink, "");
  }
}

bool AskIsLordBatch(const std::string& name) {
  WriteColor(
      kLocalSink,
      "`2Is `%" + name + " `2your LORD Batch file (that you run LORD from)? `0[`2Y`0/`2N`0]`% ");
  char answer = ReadChoiceKey("YN");
  // The accepted key is written as a capital and ends the line the question left open.
  WriteColorLine(kLocalSink, std::string(1, answer));
  return answer == 'Y';
}

// The chosen batch file's name, or "" when every candidate was refused.
std::string ChooseLordBatch(const std::string& lordDir) {
  // START.BAT is offered first as the likely name. The search below skips it, so a refusal here is
  // not followed by the same question.
  if (FileExists(lordDir + "START.BAT") && AskIsLordBatch("START.BAT")) return "START.BAT";
  for (const SearchEntry& entry : SearchDirectory(lordDir + "*.bat")) {
    if (IsSkippedBatchName(entry.name)) continue;
    // The first yes ends the search, and the name is returned without its directory.
    if (AskIsLordBatch(entry.name)) return entry.name;
  }
  return "";
}

}  // namespace

std::string LordDirFromAnswer(const std::string& answer) {
  const char separator = DirectorySeparator();
  // The test for empty comes first because back() on an empty string is undefined. A final "/"
  // counts on Windows too, so "C:/LORD/" stays as it is, while on POSIX "/srv/lord" becomes
  // "/srv/lord/".
  if (!answer.empty() && (answer.back() == separator || answer.back() == '/')) return answer;
  return answer + separator;
}

bool IsSkippedBatchName(const std::string& name) {
  static const std::vector<std::string> kSkipped = {"DLRIP.BAT", "DOATTRIB.BAT", "NOATTRIB.BAT",
                                                    "START.BAT"};
  std::string upper = UpperCase(name);
  // LSS counts anywhere in the name, so "MyLsS.BAT" is skipped, while the names in the list must
  // match whole: "XDLRIP.BAT" is still offered.
  if (upper.find("LSS") != std::string::npos) return true;
  for (const std::string& skipped : kSkipped) {
    if (upper == skipped) return true;
  }
  return false;
}

void FirstRunSetup() {
  ShowBanner();
  std::string lordDir = AskLordDir();
  std::string batchName = ChooseLordBatch(lordDir);
  if (batchName.empty()) {
    WriteColorLine(kLocalSink,
                   "`2In order for LORD to be run properly, it must be run from a batch file.");
    WriteColorLine(kLocalSink, "`2Please read your LORD manual, and install properly.");
    HaltProgram(0);
  }
  int slots = AskOpenSlots();
  // The order is directory, full path of the batch file, then slots as text, for example
  // "/srv/lord/", "/srv/lord/START.BAT" and the number.
  WriteProgramConfig({lordDir, lordDir + batchName, std::to_string(slots)});
}

}  // namespace zorb
