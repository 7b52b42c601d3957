/*
 * Turns breaks of the DOS text rules into findings that carry a line number and advice. One check
 * works on the raw bytes, because split lines no longer show how they ended; the other takes lines
 * already split. The byte checks do not exclude each other, so one file can get up to three
 * findings from them.
 */
#include "check/text_file_check.h"

#include <algorithm>

#include "lists/module_list.h"
#include "platform/dos_files.h"

namespace zorb {

namespace {

// The line (from 1) that the byte at `at` stands on, counted as ZORB's
// readers split the text: the lines before it, and one more for the line
// it begins or stands in.
int LineAt(const std::string& bytes, std::size_t at) {
  return static_cast<int>(SplitTextLines(bytes.substr(0, at) + "x").size());
}

}  // namespace

void CheckTextBytes(const std::string& file, const std::string& bytes, FindingReport& report) {
  // Searching backwards from position 0 matches at the very start only; the same three bytes
  // further in are not reported.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
    report.Add(file, 1,
               "starts with a UTF-8 byte-order mark (the editor saved it as UTF-8 with BOM): "
               "ZORB passes over it, but LORD and DOS programs take its three bytes as part "
               "of the first line. Save it again as plain DOS (ANSI) text.");
  }
  // Without a Ctrl-Z, find gives npos and the minimum is the file's size, so `end` is always the
  // end of the text as DOS sees it.
  const std::size_t end = std::min(bytes.find('\x1a'), bytes.size());
  std::size_t firstBareCr = std::string::npos;
  int bareCrs = 0;
  for (std::size_t i = 0; i < end; ++i) {
    // A CR that is the last byte before `end` counts as bare too. In "a\r\r\n" only the first CR
    // counts, since the second has its LF.
    if (bytes[i] == '\r' && (i + 1 >= end || bytes[i + 1] != '\n')) {
      if (firstBareCr == std::string::npos) firstBareCr = i;
      ++bareCrs;
    }
  }
  if (bareCrs > 0) {
    // One finding stands for all the bare CRs: it names the line of the first and gives their
    // number.
    report.Add(file, LineAt(bytes, firstBareCr),
               "ends in a bare CR without LF (" + std::to_string(bareCrs) +
                   (bareCrs == 1 ? " such line end" : " such line ends") +
                   "): DOS text ends every line with CR LF; ZORB takes a bare CR for a line "
                   "end, but LORD and other programs may take the lines for one. Save it "
                   "again with DOS (CR LF) line ends.");
  }
  // Further Ctrl-Z bytes and line ends after the first Ctrl-Z are let pass, as they hide no text;
  // anything else, even a space, is reported.
  if (end < bytes.size() && bytes.find_first_not_of("\x1a\r\n", end) != std::string::npos) {
    report.Add(file, LineAt(bytes, end),
               "holds a Ctrl-Z (the DOS end of text) before the end of the file: ZORB and "
               "LORD never see the lines after it. Remove the Ctrl-Z, or the lines after it.");
  }
}

void CheckListLineLengths(const std::string& file, const std::vector<std::string>& lines,
                          FindingReport& report) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line of exactly the limit is still kept whole, so only longer ones are reported.
    if (lines[i].size() <= kListLineLimit) continue;
    report.Add(file, static_cast<int>(i + 1),
               "is " + std::to_string(lines[i].size()) + " characters long: ZORB keeps the first " +
                   std::to_string(kListLineLimit) +
                   ", and a rewrite of the file cuts the rest off. Shorten it.");
  }
}

}  // namespace zorb
