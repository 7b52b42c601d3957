#pragma once
// Bytes of a DOS text and the lines they hold, for every splitter of text
// lines (ZORB's own and the batch stand-in's, which must agree).
#include <string>
#include <vector>

struct TextLineCase {
  std::string bytes;
  std::vector<std::string> lines;
};

// CR LF, bare LF, a last line without an end, empty lines, a Ctrl-Z that
// ends the text, a CR inside a line.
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
      {"x\ry\r\n", {"x\ry"}},
  };
  return cases;
}
