#pragma once
// Bytes of a DOS text and the lines they hold, for every splitter of text
// lines (ZORB's own and the batch stand-in's, which must agree).
#include <string>
#include <vector>

namespace zorb {

struct TextLineCase {
  std::string bytes;
  std::vector<std::string> lines;
};

// CR LF, bare LF, bare CR, a last line without an end, empty lines, a Ctrl-Z
// that ends the text, a UTF-8 byte-order mark at the start.
inline const std::vector<TextLineCase>& TextLineCases() {
  static const std::vector<TextLineCase> cases = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n\r\nb\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\r\nb\x1a"
       "c\r\n",
       {"a", "b"}},
      {"\x1a"
       "a",
       {}},
      // A bare CR ends a line, as DOS Pascal programs read text.
      {"x\ry\r\n", {"x", "y"}},
      {"a\rb\r", {"a", "b"}},
      {"\r", {""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"C:\\IGM\\ALPHA.EXE *\rDEL C:\\*.*\r\nAlpha\r\n",
       {"C:\\IGM\\ALPHA.EXE *", "DEL C:\\*.*", "Alpha"}},
      // Notepad's UTF-8 byte-order mark (or two) is no part of the first
      // line; one further on is text.
      {"\xEF\xBB\xBF; comment\r\nA", {"; comment", "A"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\x1a", {}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF\n", {""}},
      {"a\r\n\xEF\xBB\xBF"
       "b",
       {"a",
        "\xEF\xBB\xBF"
        "b"}},
      {"\xEF\xBB", {"\xEF\xBB"}},
  };
  return cases;
}

}  // namespace zorb
