#include "dos/dos_text.h"

#include <string_view>

namespace zorb {

// DOS text rules, the same on every host.

namespace {

template <typename Line>
std::string Joined(const std::vector<Line>& lines) {
  std::size_t size = 0;
  for (const Line& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const Line& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace

std::string JoinTextLines(const std::vector<std::string>& lines) { return Joined(lines); }

std::string JoinTextLineViews(const std::vector<std::string_view>& lines) { return Joined(lines); }

std::vector<std::string_view> SplitTextLineViews(std::string_view text) {
  // Notepad starts a file it saves as UTF-8 with a byte-order mark: no part
  // of the first line. An editor that took one for text and saved the file
  // again leaves a second, dropped as well, so that the first line read can
  // never begin with one (and is read back as written).
  while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    // A bare CR ends a line too, as DOS Pascal programs (LORD among them)
    // read text.
    // (A plain loop: find_first_of looks each byte up in the set.)
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end == text.size()) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  const std::vector<std::string_view> views = SplitTextLineViews(bytes);
  return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace zorb
