/*
 * Doubles percent signs for a batch file and reads them back as cmd does, each in one pass from
 * left to right.
 */
#include "dos/batch_percent.h"

namespace zorb {

std::string BatchLiteral(std::string_view text) { return BatchLiteral(text, std::string::npos); }

std::string BatchLiteral(std::string_view text, std::size_t limit) {
  std::string line;
  line.reserve(text.size());
  for (char c : text) {
    const std::size_t width = c == '%' ? 2 : 1;
    // `line` never grows past `limit`, so this unsigned subtraction cannot wrap.
    if (width > limit - line.size()) break;
    line.append(width, c);
  }
  return line;
}

std::string BatchExpansion(std::string_view line) {
  std::string run;
  run.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '%') {
      run += line[i];
      continue;
    }
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    if (next == '%') {
      run += '%';
      ++i;
    } else if ((next >= '0' && next <= '9') || next == '*') {
      run.append(line.substr(i, 2));
      ++i;
    } else {
      // A variable's name runs to the next "%"; without one the "%" alone
      // goes.
      const std::size_t end = line.find('%', i + 1);
      // Lands on the closing "%", which the loop's ++i then steps over: A%NAME%B gives AB. Without
      // a closing one, `i` stays and the name is kept.
      if (end != std::string_view::npos) i = end;
    }
  }
  return run;
}

}  // namespace zorb
