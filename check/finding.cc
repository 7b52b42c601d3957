/*
 * Turns findings and their count into plain text without a line ending, which the caller adds.
 */
#include "check/finding.h"

std::string FindingLine(const Finding& finding) {
  std::string line = finding.file;
  if (finding.line > 0) line += ", line " + std::to_string(finding.line);
  return line + ": " + finding.text;
}

std::string FindingCountLine(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " finding." : " findings.");
}
