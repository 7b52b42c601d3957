// Drop files are written by BBS packages, some of them long gone, and
// INFO.<node> by LORD. Whatever one holds, each reader must fill the caller's
// data without undefined behaviour: names taken from the file as they stand
// there, minutes within a signed 16-bit count, the local logon decided from
// port and speed alone. DOOR32.SYS either serves, with a comm type and handle
// the line can use, or names its fault. The first input byte picks the
// reader.
#include <climits>

#include "doorkit/drop_files.h"
#include "fuzzing/support/fuzz_check.h"
#include "platform/dos_files.h"

using namespace zorb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int kinds = static_cast<int>(BbsType::TriBbs);  // every type but Local
  const BbsType type = static_cast<BbsType>(1 + data[0] % kinds);
  const bool color1 = (data[0] / kinds) % 2 == 1;
  const bool info = data[0] >= 0xF0;  // INFO.<node>, read before any drop file
  const std::string content = FuzzText(data + 1, size - 1);

  if (data[0] >= 0xE0 && data[0] < 0xF0) {
    const Door32Sys d = ReadDoor32Sys(content);
    const std::vector<std::string> lines = ModelTextLines(content);
    if (lines.size() < 11) FUZZ_CHECK(!d.fault.empty());
    if (!d.fault.empty()) return 0;
    FUZZ_CHECK(d.comm >= 0 && d.comm <= 2);
    // A handle is judged where it is used: -1 (standard I/O on POSIX boards)
    // is read, and the handle's check refuses exactly what no line holds.
    FUZZ_CHECK(Door32HandleFault(d).empty() ==
               (d.comm == 0 || (d.handle >= 0 && d.handle <= INT_MAX)));
    for (size_t n = 0; n < 11; ++n) FUZZ_CHECK(lines[n].size() <= 255);
    const CallerData& c = d.caller;
    FUZZ_CHECK(c.minutes >= -32768 && c.minutes <= 32767);
    FUZZ_CHECK(c.node >= 0 && c.node <= 255);
    FUZZ_CHECK(lines[5].find(c.firstName) != std::string::npos);
    FUZZ_CHECK(lines[5].find(c.lastName) != std::string::npos);
    FUZZ_CHECK(lines[6].find(c.alias) != std::string::npos);
    FUZZ_CHECK(c.localMarked == (d.comm == 0));
    // The port of a handle beyond the range is never used: the check refuses it first.
    if (Door32HandleFault(d).empty())
      FUZZ_CHECK(c.port == (d.comm == 1 ? d.handle : d.comm == 2 ? 1 : 0));
    return 0;
  }

  const CallerData caller =
      info ? ReadInfoNodeFile(SplitTextLines(content)) : ReadDropFile(type, content, color1);
  FUZZ_CHECK(caller.minutes >= -32768 && caller.minutes <= 32767);
  // A file that gives no minutes gives none of the player's time.
  if (!caller.minutesGiven) FUZZ_CHECK(caller.minutes == 0);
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
