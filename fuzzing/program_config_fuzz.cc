// zorb.cfg is ZORB's own, but sysops edit it by hand. Whatever it holds, its
// reader takes three lines of at most 255 characters and writing them back
// gives the same three; the open places it yields are always 1 to 8; and a
// typed number is taken only when it is a whole decimal number.
#include <optional>

#include "fuzzing/support/fuzz_check.h"
#include "sysop_console/whole_number.h"
#include "zorb_cfg/program_config.h"

using namespace zorb;

namespace {

// The open places by their rule: blanks, then digits and nothing else; the
// number modulo 256; 0 or above 8 gives 2.
int ModelOpenSlots(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i == line.size()) return 2;
  unsigned value = 0;
  for (; i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9') return 2;
    value = (value * 10 + static_cast<unsigned>(line[i] - '0')) % 256;
  }
  return value == 0 || value > 8 ? 2 : static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzText(data, size);
  const std::vector<std::string> lines = ModelTextLines(bytes);
  const ProgramConfig config = ParseProgramConfig(lines);
  const std::string* fields[3] = {&config.lordDir, &config.lordBatchPath, &config.openSlots};
  for (size_t i = 0; i < 3; ++i) {
    FUZZ_CHECK(*fields[i] == (i < lines.size() ? lines[i].substr(0, 255) : ""));
  }
  const std::vector<std::string> written = ProgramConfigLines(config);
  FUZZ_CHECK(written.size() == 3);
  const ProgramConfig again = ParseProgramConfig(written);
  FUZZ_CHECK(again.lordDir == config.lordDir && again.lordBatchPath == config.lordBatchPath &&
             again.openSlots == config.openSlots);

  const int slots = OpenSlotsFromLine(config.openSlots);
  FUZZ_CHECK(slots >= 1 && slots <= 8);
  FUZZ_CHECK(slots == ModelOpenSlots(config.openSlots));

  for (const std::string& line : lines) {
    const std::optional<long> number = ParseWholeNumber(line);
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    const std::string digits = line.substr(i);
    const bool whole =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
    if (!whole) {
      FUZZ_CHECK(!number);
    } else if (number) {
      FUZZ_CHECK(*number >= 0 && *number <= 999999999L &&
                 std::to_string(*number) ==
                     digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1)));
    }
  }
  return 0;
}
