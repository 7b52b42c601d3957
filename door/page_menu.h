#pragma once
// The Other Places page menu of a door run and the hand-off of the chosen
// module to the page's batch loop.
#include <string>
#include <vector>

namespace zorb {

struct DoorRun;

// The modules of one page, in file order (at most nine).
struct PageEntries {
  std::vector<std::string> commands;  // command lines, "*" standing for the node
  std::vector<std::string> displays;  // display lines (colour-coded)
};

// The most entries a page offers: the keys 1 to 9.
constexpr int kMaxPageEntries = 9;

// Pairs a page file's lines into entries: comment lines (empty lines among
// them) are skipped where a command line is expected, ZORB's own
// pairs are dropped, a pair cut short gets an empty display line, lines are
// cut to 255 characters, reading stops at nine entries.
PageEntries ReadPageEntries(const std::vector<std::string>& lines);

// The menu heading's title for the page argument: the page's title for the
// values 1 to 9, else the argument itself.
std::string PickPageTitle(const std::string& pageArg);

// `command` with each "*" replaced by `nodeArg`, cut to 255 characters.
std::string InsertNodeNumber(const std::string& command, const std::string& nodeArg);

// The command line of the run batch: InsertNodeNumber's, with no control
// byte of the list file left in it (a tab becomes a blank; any other byte
// below 32, and 127, is dropped), and each "%" doubled, so that the batch
// runs the command LORD would (dos/batch_percent.h).
std::string RunBatchCommand(const std::string& command, const std::string& nodeArg);

// The zorb.sos hook line: `program`, a blank and the display line as plain
// text for the run batch (every "%" doubled, the program's too; in the
// display line "|", "<", ">" and "&" dropped, and control bytes as in
// RunBatchCommand), at most 255 characters.
std::string BuildHookLine(const std::string& program, const std::string& display);

// Shows the page and waits for a key. Returns after a choice, having written
// the choice file and the run batch; ends the program with exit code 0 on
// quit (removing the choice file) and when the page file is missing.
void RunPageMenu(const DoorRun& run);

}  // namespace zorb
