// ZORB.EXE CHECK reads every text file ZORB uses byte by byte before the
// readers do: whatever the bytes, each finding stands on a line the file
// has, and it is made exactly when its fault is there (a byte-order mark at
// the start, a CR without its LF, text after a Ctrl-Z, a line over 255
// characters, told at that line's number).
#include <cstring>

#include "check/text_file_check.h"
#include "fuzzing/support/fuzz_check.h"
#include "platform/dos_files.h"

using namespace zorb;

namespace {

bool Holds(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzText(data, size);
  std::vector<Finding> findings;
  FindingReport report{[&](const Finding& f) { findings.push_back(f); }};
  CheckTextBytes("FILE", bytes, report);
  const std::vector<std::string> lines = SplitTextLines(bytes);
  CheckListLineLengths("FILE", lines, report);
  FUZZ_CHECK(report.count == findings.size());

  // The model of each fault, written apart from the checks.
  const bool bom = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
  const size_t end = bytes.find('\x1a') == std::string::npos ? size : bytes.find('\x1a');
  bool bareCr = false;
  for (size_t i = 0; i < end; ++i)
    bareCr |= bytes[i] == '\r' && (i + 1 == end || bytes[i + 1] != '\n');
  bool afterCtrlZ = false;
  for (size_t i = end; i < size; ++i)
    afterCtrlZ |= !std::strchr("\x1a\r\n", bytes[i]) || bytes[i] == 0;
  size_t longLines = 0;
  for (const std::string& line : lines) longLines += line.size() > 255;

  size_t seenBom = 0, seenCr = 0, seenCtrlZ = 0, seenLong = 0;
  for (const Finding& f : findings) {
    FUZZ_CHECK(f.file == "FILE");
    FUZZ_CHECK(f.line >= 1 && static_cast<size_t>(f.line) <= lines.size() + 1);
    if (Holds(f.text, "byte-order mark")) {
      ++seenBom;
      FUZZ_CHECK(f.line == 1);
    } else if (Holds(f.text, "bare CR")) {
      ++seenCr;
    } else if (Holds(f.text, "Ctrl-Z")) {
      ++seenCtrlZ;
    } else {
      FUZZ_CHECK(Holds(f.text, "characters long"));
      FUZZ_CHECK(lines[static_cast<size_t>(f.line - 1)].size() > 255);
      ++seenLong;
    }
  }
  FUZZ_CHECK(seenBom == (bom ? 1u : 0u));
  FUZZ_CHECK(seenCr == (bareCr ? 1u : 0u));
  FUZZ_CHECK(seenCtrlZ == (afterCtrlZ ? 1u : 0u));
  FUZZ_CHECK(seenLong == longLines);
  return 0;
}
