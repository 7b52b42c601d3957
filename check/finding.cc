/*
 * Turns a finding, or the two totals, into one line of text without a line end; only a count of
 * exactly 1 takes the singular word.
 */
#include "check/finding.h"

namespace zorb {

std::string FindingLine(const Finding& finding) {
  std::string line = finding.file;
  if (finding.line > 0) line += ", line " + std::to_string(finding.line);
  return line + (finding.note ? ": note: " : ": ") + finding.text;
}

std::string FindingCountLine(std::size_t findings, std::size_t notes) {
  return std::to_string(findings) + (findings == 1 ? " finding, " : " findings, ") +
         std::to_string(notes) + (notes == 1 ? " note." : " notes.");
}

}  // namespace zorb
