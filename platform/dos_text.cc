#include "platform/dos_files.h"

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

std::vector<std::string_view> SplitTextLineViews(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t end = bytes.find('\x1a');
  if (end == std::string_view::npos) end = bytes.size();
  size_t start = 0;
  while (start < end) {
    size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos || lf > end) lf = end;
    size_t stop = lf;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.push_back(bytes.substr(start, stop - start));
    start = lf + 1;
  }
  return lines;
}

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  const std::vector<std::string_view> views = SplitTextLineViews(bytes);
  return std::vector<std::string>(views.begin(), views.end());
}
