// Drop files are written by BBS packages, some of them long gone, and
// INFO.<node> by LORD. Whatever one holds, each reader must fill the caller's
// data without undefined behaviour: names taken from the file as they stand
// there, minutes within a signed 16-bit count, the local logon decided from
// port and speed alone. The first input byte picks the reader.
#include "doorio/drop_files.h"
#include "fuzzing/support/fuzz_check.h"
#include "platform/dos_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int kinds = static_cast<int>(BbsType::TriBbs);  // every type but Local
  const BbsType type = static_cast<BbsType>(1 + data[0] % kinds);
  const bool color1 = (data[0] / kinds) % 2 == 1;
  const bool info = data[0] >= 0xF0;  // INFO.<node>, read before any drop file
  const std::string content = FuzzText(data + 1, size - 1);

  const CallerData caller =
      info ? ReadInfoNodeFile(SplitTextLines(content)) : ReadDropFile(type, content, color1);
  FUZZ_CHECK(caller.minutes >= -32768 && caller.minutes <= 32767);
  FUZZ_CHECK(content.find(caller.firstName) != std::string::npos);
  FUZZ_CHECK(content.find(caller.lastName) != std::string::npos);
  FUZZ_CHECK(CallerIsLocal(caller) ==
             (caller.localMarked || caller.port == 0 || caller.speed == 0));
  if (info) {
    const std::vector<std::string> lines = ModelTextLines(content);
    FUZZ_CHECK(caller.lastName.empty());
    FUZZ_CHECK(lines.size() >= 6 || caller.firstName.empty());
  }

  CallerData split;
  SplitFullName(content.substr(0, 200), split);
  FUZZ_CHECK(split.firstName.find(' ') == std::string::npos);
  FUZZ_CHECK(content.find(split.firstName) != std::string::npos);
  FUZZ_CHECK(content.find(split.lastName) != std::string::npos);
  return 0;
}
