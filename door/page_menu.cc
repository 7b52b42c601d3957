#include "door/page_menu.h"

#include "door/door_mode.h"
#include "door/door_sink.h"
#include "doorkit/door_kit.h"
#include "dos/batch_percent.h"
#include "dos/decimal_number.h"
#include "dos/whole_key.h"
#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"

namespace zorb {

namespace {

// The page argument's numeric value: leading blanks, then digits to the end;
// anything else is 0. A number above 9 names no page: it is held at 10.
int PageValue(const std::string& pageArg) {
  return static_cast<int>(
      ReadDecimal(pageArg, {.reduction = Reduction::kSaturate, .limit = 10}).value_or(0));
}

// Waits for an accepted key: a digit from 1 to `count`, or Q, q or Enter
// (all three given back as 'Q'). Every other key is ignored.
char ChooseKey(int count) {
  for (;;) {
    const int key = ReadWholeKey(DoorReadKey);
    if (key >= '1' && key < '1' + count) return static_cast<char>(key);
    if (key == 'Q' || key == 'q' || key == 13) return 'Q';
  }
}

void ShowPage(const std::string& title, const PageEntries& entries) {
  DoorClearScreen();
  WriteColorLine(kDoorSink, "`%  Other Places - " + title);
  WriteColorLine(kDoorSink, "`2-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-");
  for (size_t j = 0; j < entries.displays.size(); ++j) {
    WriteColorLine(kDoorSink, "  `2(`0" + std::to_string(j + 1) + "`2) `2" + entries.displays[j]);
  }
  DoorWriteLine("");
  WriteColor(kDoorSink, "  `2What's your pleasure? : [`0Q`2]: ");
}

// A byte of a list file as a line of the run batch may hold it: a tab is a
// blank; any other control byte (below 32, and 127) is none (0), for a CR
// or a LF ends a batch line for some command interpreters and would start
// a second command.
char BatchByte(char c) {
  if (c == '\t') return ' ';
  if (static_cast<unsigned char>(c) < 32 || c == '\x7f') return 0;
  return c;
}

[[noreturn]] void QuitPage(const DoorRun& run) {
  const std::string choiceFile = "out." + run.nodeInfo.lines[0];
  if (FileExists(choiceFile)) DeleteFile(choiceFile);
  HaltProgram(0);
}

// Writes the choice file and the run batch for entry `n` (0-based).
void HandOff(const DoorRun& run, const PageEntries& entries, size_t n) {
  const std::string& display = entries.displays[n];
  const bool withHook = FileExists("zorb.sos");
  std::string hook;
  if (withHook) {
    const std::vector<std::string> sos = ReadTextLines("zorb.sos");
    const std::string program = sos.empty() ? "" : CutListLine(sos[0]);
    if (!program.empty() && FileExists(program)) hook = BuildHookLine(program, display);
  }
  const std::string command = RunBatchCommand(entries.commands[n], run.nodeArg);
  ReplaceTextFile("out." + run.nodeInfo.lines[0], {display});
  if (withHook) {
    ReplaceTextFile(RunBatchName(run), {hook, command});
  } else {
    ReplaceTextFile(RunBatchName(run), {command});
  }
}

}  // namespace

PageEntries ReadPageEntries(const std::vector<std::string>& lines) {
  PageEntries entries;
  size_t i = 0;
  while (i < lines.size() && entries.commands.size() < kMaxPageEntries) {
    std::string command = CutListLine(lines[i++]);
    bool ended = false;
    // Empty lines count as comment lines here, as everywhere in list files.
    while (IsCommentLine(command)) {
      if (i >= lines.size()) {
        ended = true;
        break;
      }
      command = CutListLine(lines[i++]);
    }
    if (ended) break;
    // A pair cut short by the end of the file gets an empty display line.
    std::string display = i < lines.size() ? CutListLine(lines[i++]) : "";
    if (IsOwnLine(command)) continue;
    entries.commands.push_back(std::move(command));
    entries.displays.push_back(std::move(display));
  }
  return entries;
}

std::string PickPageTitle(const std::string& pageArg) {
  const int value = PageValue(pageArg);
  if (value >= 1 && value <= 9) return PageTitle(value);
  return pageArg;
}

std::string InsertNodeNumber(const std::string& command, const std::string& nodeArg) {
  std::string result;
  for (char c : command) {
    if (c == '*') {
      result += nodeArg;
    } else {
      result += c;
    }
  }
  return CutListLine(result);
}

std::string RunBatchCommand(const std::string& command, const std::string& nodeArg) {
  // The node comes in first, then the line becomes batch text: LORD hands
  // a module's command to the interpreter as a command line, where a "%"
  // stays a "%" (C:\BBS 100%\IGM\GAME.EXE), and the run batch must run the
  // same command.
  std::string line;
  for (char c : InsertNodeNumber(command, nodeArg)) {
    if (const char b = BatchByte(c)) line += b;
  }
  return BatchLiteral(line);
}

std::string BuildHookLine(const std::string& program, const std::string& display) {
  // The display line is the module author's text: in the run batch it must
  // stay plain words for the hook program, never a pipe, a redirection, a
  // second command or a variable.
  std::string text = program + " ";
  for (char raw : display) {
    const char c = BatchByte(raw);
    if (c == 0 || c == '|' || c == '<' || c == '>' || c == '&') continue;
    text += c;
  }
  return BatchLiteral(text, kListLineLimit);
}

void RunPageMenu(const DoorRun& run) {
  const std::string pageFile = PageFileName(run.lordDir, run.pageArg);
  // Without its page file the run hands the player back to LORD.
  if (!FileExists(pageFile)) HaltProgram(0);
  const PageEntries entries = ReadPageEntries(ReadTextLines(pageFile));
  ShowPage(PickPageTitle(run.pageArg), entries);
  const char key = ChooseKey(static_cast<int>(entries.commands.size()));
  WriteColorLine(kDoorSink, std::string("`%") + key);
  if (key == 'Q') QuitPage(run);
  HandOff(run, entries, static_cast<size_t>(key - '1'));
}

}  // namespace zorb
