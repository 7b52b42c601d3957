/*
 * Reads batch text without running it. ParseBatchLine skips leading blanks and an "@", compares an
 * upper-cased copy of the rest with the keywords, and cuts the operands out of the original text,
 * so a path or an echoed text keeps its case. The longer forms (ECHO, IF, CD) go on to helpers
 * that build their own BatchLine. LabelOf serves both the parser and FindLabel, so both agree on
 * what a label line is. Nothing is remembered between calls, and ParseBatchLine expands no
 * parameters, so ExpandParameters has to run first.
 */
#include "tools/parts/batch_lines.h"

#include <cctype>

#include "dos/command_path.h"
#include "dos/upper_case.h"
#include "platform/dos_files.h"

namespace zorb {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The view starts after any leading blanks, so a caller that wants to cut the word off has to skip
// the same blanks first, as ParseIf does.
std::string_view FirstWord(std::string_view text) {
  text = TrimLeft(text);
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return text.substr(0, end);
}

// True when `upper` starts with `keyword` and the keyword ends there: at the
// end of the line or before one of `enders`.
bool StartsWithKeyword(std::string_view upper, std::string_view keyword, std::string_view enders) {
  // substr stops at the end of a shorter line, so "CD" compared with "CHDIR" just differs.
  if (upper.substr(0, keyword.size()) != keyword) return false;
  if (upper.size() == keyword.size()) return true;
  char next = upper[keyword.size()];
  return IsBlank(next) || enders.find(next) != std::string_view::npos;
}

BatchLine OnlyVerb(BatchVerb verb) {
  BatchLine line;
  line.verb = verb;
  return line;
}

// Eats `rest` word by word: " NOT ERRORLEVEL 255 echo low" gives negate true, level 255 and text
// "echo low".
BatchLine ParseIf(std::string_view rest) {
  BatchLine line;
  line.verb = BatchVerb::If;
  std::string_view word = FirstWord(rest);
  rest = TrimLeft(rest).substr(word.size());
  if (UpperCase(word) == "NOT") {
    line.negate = true;
    word = FirstWord(rest);
    rest = TrimLeft(rest).substr(word.size());
  }
  // OnlyVerb starts from a fresh line, so a Bad result carries no half-read negate, level or text.
  if (UpperCase(word) != "ERRORLEVEL") return OnlyVerb(BatchVerb::Bad);
  std::string_view number = FirstWord(rest);
  rest = TrimLeft(rest).substr(number.size());
  // Three digits at most, checked one by one below, keep std::stoi from throwing on a sign, a
  // letter or an overflow.
  if (number.empty() || number.size() > 3) return OnlyVerb(BatchVerb::Bad);
  for (char c : number) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return OnlyVerb(BatchVerb::Bad);
  }
  line.level = std::stoi(std::string(number));
  line.text = std::string(Trim(rest));
  if (line.text.empty()) return OnlyVerb(BatchVerb::Bad);
  return line;
}

// `afterKeyword` is empty or begins with the separator StartsWithKeyword accepted: a blank, a tab
// or a dot.
BatchLine ParseEcho(std::string_view afterKeyword) {
  BatchLine line;
  if (afterKeyword.empty()) {
    line.verb = BatchVerb::EchoState;
    return line;
  }
  // "ECHO." prints an empty line; otherwise one separator is dropped and
  // the rest printed as it stands.
  std::string_view text = afterKeyword.substr(1);
  // ON and OFF count only after a blank: "ECHO.ON" prints "ON".
  if (afterKeyword.front() != '.') {
    std::string word = UpperCase(Trim(text));
    if (word == "ON") return OnlyVerb(BatchVerb::EchoOn);
    if (word == "OFF") return OnlyVerb(BatchVerb::EchoOff);
    if (word.empty()) return OnlyVerb(BatchVerb::EchoState);
  }
  line.verb = BatchVerb::EchoText;
  // The untrimmed text is kept, so "ECHO   hi" prints "  hi" with two blanks.
  line.text = std::string(text);
  return line;
}

BatchLine ParseChangeDir(std::string_view afterKeyword) {
  // "CD..", "CD/tmp" and "CD \tmp" are all changes of directory.
  // A path in double quotes (one with blanks) is the path without them.
  std::string path = UnquotedPath(Trim(afterKeyword));
  if (path.empty()) return OnlyVerb(BatchVerb::ShowDir);
  BatchLine line;
  line.verb = BatchVerb::ChangeDir;
  line.text = path;
  return line;
}

}  // namespace

std::vector<std::string> SplitBatchText(std::string_view bytes) {
  return SplitTextLines(std::string(bytes));
}

std::string ExpandParameters(std::string_view line, const std::vector<std::string>& params) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // A "%" at the very end has no character after it and is copied like any other.
    if (c != '%' || i + 1 >= line.size()) {
      out += c;
      continue;
    }
    char next = line[i + 1];
    if (next == '%') {
      out += '%';
      // Stepping over the second "%" keeps it from starting a parameter: "%%1" becomes "%1" and is
      // not expanded again.
      ++i;
    } else if (next >= '0' && next <= '9') {
      size_t n = static_cast<size_t>(next - '0');
      // An absent parameter adds nothing, yet its digit is still skipped below.
      if (n < params.size()) out += params[n];
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

BatchLine ParseBatchLine(std::string_view raw) {
  std::string_view text = TrimLeft(raw);
  bool quiet = false;
  if (!text.empty() && text.front() == '@') {
    quiet = true;
    text = TrimLeft(text.substr(1));
  }
  BatchLine line;
  std::string upper = UpperCase(text);
  // This test comes first because front() in the next one needs at least one character.
  if (Trim(text).empty()) {
    line.verb = BatchVerb::Nothing;
  } else if (text.front() == ':') {
    line.verb = BatchVerb::Label;
    line.text = LabelOf(text);
  } else if (StartsWithKeyword(upper, "REM", "")) {
    line.verb = BatchVerb::Nothing;
  } else if (StartsWithKeyword(upper, "ECHO", ".")) {
    line = ParseEcho(text.substr(4));
  } else if (StartsWithKeyword(upper, "GOTO", "")) {
    std::string_view label = FirstWord(text.substr(4));
    if (!label.empty() && label.front() == ':') label.remove_prefix(1);
    line.verb = label.empty() ? BatchVerb::Bad : BatchVerb::Goto;
    line.text = std::string(label);
  } else if (StartsWithKeyword(upper, "CALL", "")) {
    line.text = std::string(Trim(text.substr(4)));
    // CALL without a command does nothing, while GOTO without a label is Bad.
    line.verb = line.text.empty() ? BatchVerb::Nothing : BatchVerb::Call;
  } else if (StartsWithKeyword(upper, "IF", "")) {
    line = ParseIf(text.substr(2));
  } else if (StartsWithKeyword(upper, "CHDIR", "./\\")) {
    line = ParseChangeDir(text.substr(5));
  } else if (StartsWithKeyword(upper, "CD", "./\\")) {
    line = ParseChangeDir(text.substr(2));
  } else {
    line.verb = BatchVerb::Run;
    line.text = std::string(Trim(text));
  }
  // Set last, because the helpers' results replace the whole line and would wipe an earlier value.
  line.quiet = quiet;
  return line;
}

std::string LabelOf(std::string_view line) {
  std::string_view text = TrimLeft(line);
  if (!text.empty() && text.front() == '@') text = TrimLeft(text.substr(1));
  if (text.empty() || text.front() != ':') return "";
  return UpperCase(FirstWord(text.substr(1)));
}

int FindLabel(const std::vector<std::string>& lines, std::string_view name) {
  if (!name.empty() && name.front() == ':') name.remove_prefix(1);
  std::string wanted = UpperCase(name);
  // An empty name has to stop here: LabelOf gives "" for a line that is no label, so the loop
  // would match the first such line.
  if (wanted.empty()) return -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (LabelOf(lines[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> SplitWords(std::string_view command) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && IsBlank(command[i])) ++i;
    size_t start = i;
    bool quoted = false;
    // Blanks inside quotes do not end the word, so an unclosed quote runs to the end of the
    // command.
    for (; i < command.size() && (quoted || !IsBlank(command[i])); ++i) {
      if (command[i] == '"') quoted = !quoted;
    }
    // After trailing blanks nothing is left to take, and without this test an empty word would be
    // added.
    if (i > start) words.emplace_back(command.substr(start, i - start));
  }
  return words;
}

bool IsBatchName(std::string_view name) {
  // The length test guards the subtraction, which would wrap around for a shorter name.
  return name.size() >= 4 && UpperCase(name.substr(name.size() - 4)) == ".BAT";
}

}  // namespace zorb
