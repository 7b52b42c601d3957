// INFO.<node> is LORD's file: the door run reads its first 14 lines (30
// characters each) at the start, and at every end writes the minutes left
// into line 5 and the file back. Whatever the file holds, the reading must
// take exactly those lines, and the write-back must change line 5 and
// nothing else: no line LORD keeps there may be lost or cut.
#include "door/node_info.h"
#include "fuzzing/support/fuzz_check.h"
#include "platform/dos_files.h"

using namespace zorb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzText(data, size);
  const std::string path = FuzzScratchDir() + "INFO.3";
  WriteFuzzFile(path, bytes);
  const std::vector<std::string> lines = ModelTextLines(bytes);

  NodeInfo info;
  for (std::string& line : info.lines) line = "held";
  ReadNodeInfo(path, info);
  for (size_t i = 0; i < info.lines.size(); ++i) {
    FUZZ_CHECK(info.lines[i] == (i < lines.size() ? lines[i].substr(0, 30) : "held"));
  }

  const int minutes = size > 0 ? static_cast<int>(data[0]) - 100 : 0;
  const std::vector<std::string> back = ReplaceTimeLeft(lines, minutes);
  FUZZ_CHECK(back.size() == std::max<size_t>(lines.size(), 14));
  for (size_t i = 0; i < back.size(); ++i) {
    if (i == 4) {
      FUZZ_CHECK(back[i] == std::to_string(minutes));
    } else {
      FUZZ_CHECK(back[i] == (i < lines.size() ? lines[i] : ""));
    }
  }
  // Written and read again, the file gives the same lines.
  ReplaceTextFile(path, back);
  FUZZ_CHECK(ReadTextLines(path) == back);
  return 0;
}
