#pragma once
// One finding of ZORB.EXE CHECK: the file it is about, the line where it has
// one, and what is wrong and what to do about it.
#include <cstddef>
#include <functional>
#include <string>

struct Finding {
  std::string file;  // the path as the sysop finds it on disk
  int line = 0;      // from 1; 0 when the finding is about the file as a whole
  std::string text;  // what is wrong, then what to do
};

// "<file>, line <n>: <text>", or "<file>: <text>" without a line.
std::string FindingLine(const Finding& finding);

// The closing line: "0 findings.", "1 finding.", "2 findings.", ...
std::string FindingCountLine(std::size_t count);

// Where the checks hand their findings, one at a time, as they make them
// (so that what was found stays told when a later file cannot be read).
struct FindingReport {
  std::function<void(const Finding&)> sink;
  std::size_t count = 0;

  void Add(const std::string& file, int line, const std::string& text) {
    ++count;
    sink(Finding{file, line, text});
  }
};
