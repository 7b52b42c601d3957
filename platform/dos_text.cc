#include "platform/dos_files.h"

// DOS text rules, the same on every host.

std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t end = bytes.find('\x1a');
  if (end == std::string::npos) end = bytes.size();
  size_t start = 0;
  while (start < end) {
    size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos || lf > end) lf = end;
    size_t stop = lf;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.push_back(bytes.substr(start, stop - start));
    start = lf + 1;
  }
  return lines;
}
