// The batch interpreter stand-in reads the loop batch files, the run batches
// and LORD's start-up batch file, all of which hold text that sysops, module
// installers and ZORB itself wrote. Its line reader must split any bytes by
// the DOS text rules, expand parameters exactly, and take apart any line
// without inventing text: what a verb carries is always a piece of the line.
#include <string_view>

#include "fuzzing/support/fuzz_check.h"
#include "tools/parts/batch_lines.h"

using namespace zorb;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string ModelExpand(const std::string& line, const std::vector<std::string>& params) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '%' && i + 1 < line.size() && line[i + 1] == '%') {
      out += '%';
      ++i;
    } else if (line[i] == '%' && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9') {
      size_t n = static_cast<size_t>(line[i + 1] - '0');
      if (n < params.size()) out += params[n];
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}

void CheckParsedLine(const std::string& line) {
  const BatchLine parsed = ParseBatchLine(line);
  size_t first = 0;
  while (first < line.size() && IsBlank(line[first])) ++first;
  FUZZ_CHECK(parsed.quiet == (first < line.size() && line[first] == '@'));
  // Whatever a verb carries stands in the line as it is (a label upper-cased,
  // a directory without its quotes).
  const std::string upperLine = Upper(line);
  std::string unquotedLine;
  for (char c : line) {
    if (c != '"') unquotedLine += c;
  }
  FUZZ_CHECK(
      parsed.text.empty() || line.find(parsed.text) != std::string::npos ||
      (parsed.verb == BatchVerb::Label && upperLine.find(parsed.text) != std::string::npos) ||
      (parsed.verb == BatchVerb::ChangeDir && unquotedLine.find(parsed.text) != std::string::npos));
  switch (parsed.verb) {
    case BatchVerb::Label:
      FUZZ_CHECK(parsed.text == LabelOf(line));
      break;
    case BatchVerb::Goto:
      FUZZ_CHECK(!parsed.text.empty());
      for (char c : parsed.text) FUZZ_CHECK(!IsBlank(c));
      break;
    case BatchVerb::If:
      FUZZ_CHECK(parsed.level >= 0 && parsed.level <= 999);
      FUZZ_CHECK(!parsed.text.empty());
      break;
    case BatchVerb::Call:
    case BatchVerb::Run:
      FUZZ_CHECK(!parsed.text.empty());
      FUZZ_CHECK(!IsBlank(parsed.text.front()) && !IsBlank(parsed.text.back()));
      break;
    case BatchVerb::ChangeDir:
      // The path without its quotes: blanks inside them are the path's.
      FUZZ_CHECK(!parsed.text.empty());
      FUZZ_CHECK(parsed.text.find('"') == std::string::npos);
      break;
    default:
      break;
  }
  if (!LabelOf(line).empty()) FUZZ_CHECK(parsed.verb == BatchVerb::Label);

  // Words: no blanks inside but between double quotes, nothing but blanks
  // between them.
  std::string squeezed, joined;
  for (char c : line) {
    if (!IsBlank(c)) squeezed += c;
  }
  for (const std::string& word : SplitWords(line)) {
    FUZZ_CHECK(!word.empty());
    bool quoted = false;
    for (char c : word) {
      if (c == '"') quoted = !quoted;
      if (IsBlank(c)) {
        FUZZ_CHECK(quoted);
      } else {
        joined += c;
      }
    }
  }
  FUZZ_CHECK(joined == squeezed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzText(data, size);
  const std::vector<std::string> lines = SplitBatchText(bytes);
  FUZZ_CHECK(lines == ModelTextLines(bytes));

  // Parameters as the loop batch file gets them: node, page, and one with a
  // percent sign of its own, which must not be expanded again.
  const std::vector<std::string> params = {"zorb1.bat", "3", "2", "50%1"};
  int labels = 0;
  for (const std::string& line : lines) {
    FUZZ_CHECK(ExpandParameters(line, params) == ModelExpand(line, params));
    CheckParsedLine(line);
    CheckParsedLine(ExpandParameters(line, params));
    const std::string label = LabelOf(line);
    if (!label.empty() && ++labels <= 8) {  // each search reads every line
      // As GOTO names it: a leading ":" is not part of the name.
      const int at = FindLabel(lines, ":" + label);
      FUZZ_CHECK(at >= 0 && LabelOf(lines[static_cast<size_t>(at)]) == label);
    }
  }
  return 0;
}
