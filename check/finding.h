#pragma once
// One line of ZORB.EXE CHECK: the file it is about, the line where it has
// one, and what it says. A finding is something wrong, with what to do about
// it; a note is something the sysop should know that is not wrong (a file a
// board writes only for each call, say).
#include <cstddef>
#include <functional>
#include <string>

namespace zorb {

struct Finding {
  std::string file;   // the path as the sysop finds it on disk
  int line = 0;       // from 1; 0 when the finding is about the file as a whole
  std::string text;   // what is wrong, then what to do; for a note, what to know
  bool note = false;  // a note rather than a finding
};

// "<file>, line <n>: <text>", or "<file>: <text>" without a line; a note
// has "note: " before its text.
std::string FindingLine(const Finding& finding);

// The closing line, counting both: "0 findings, 0 notes.", "1 finding, 2
// notes.", ...
std::string FindingCountLine(std::size_t findings, std::size_t notes);

// Where the checks hand their findings and notes, one at a time, as they
// make them (so that what was found stays told when a later file cannot be
// read), and the lines that tell what the next maintenance pass would do.
struct FindingReport {
  std::function<void(const Finding&)> sink;
  std::size_t count = 0;  // findings
  std::size_t notes = 0;
  std::function<void(const std::string&)> tell = nullptr;  // may be empty: nothing told

  void Add(const std::string& file, int line, const std::string& text) {
    ++count;
    sink(Finding{file, line, text, false});
  }
  void Note(const std::string& file, int line, const std::string& text) {
    ++notes;
    sink(Finding{file, line, text, true});
  }
  void Tell(const std::string& line) {
    if (tell) tell(line);
  }
};

}  // namespace zorb
