#include <string_view>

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
  std::string_view text = bytes;
  // Notepad starts a file it saves as UTF-8 with a byte-order mark: no part
  // of the first line. An editor that took one for text and saved the file
  // again leaves a second, dropped as well, so that the first line read can
  // never begin with one (and is read back as written).
  while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    // A bare CR ends a line too, as DOS Pascal programs (LORD among them)
    // read text.
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}
