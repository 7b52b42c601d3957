// LORD's NODE<node>.DAT is the door kit's control file, written by sysops and
// by LORD's setup. For any lines the reader must settle on one set of
// settings: reading the same lines twice changes nothing (a keyword given
// again takes the same value), comment lines anywhere change nothing, and no
// text setting holds more than 80 characters. The DORINFO names of a node
// are names DOS can hold.
#include "doorkit/control_file.h"
#include "fuzzing/support/fuzz_check.h"

using namespace zorb;

namespace {

bool Same(const ControlParse& a, const ControlParse& b) {
  const ControlSettings &x = a.settings, &y = b.settings;
  for (int p = 0; p < 4; ++p) {
    if (x.ports[p].base != y.ports[p].base || x.ports[p].irq != y.ports[p].irq) return false;
  }
  return a.invalidParameter == b.invalidParameter && x.sysopFirst == y.sysopFirst &&
         x.sysopLast == y.sysopLast && x.bbsName == y.bbsName && x.bbsType == y.bbsType &&
         x.statusOn == y.statusOn && x.fossil == y.fossil && x.xfossil == y.xfossil &&
         x.lockBaud == y.lockBaud && x.statFore == y.statFore && x.statBack == y.statBack &&
         x.maxTime == y.maxTime && x.maxTimeSet == y.maxTimeSet && x.localColor == y.localColor &&
         x.color1 == y.color1 && x.comPort == y.comPort && x.pauseCode == y.pauseCode &&
         x.comDevice == y.comDevice && x.comStdio == y.comStdio;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = ModelTextLines(FuzzText(data, size));
  const ControlParse once = ParseControlFile(lines);

  const ControlSettings& s = once.settings;
  for (const std::string* text :
       {&s.sysopFirst, &s.sysopLast, &s.bbsName, &s.pauseCode, &s.comDevice}) {
    FUZZ_CHECK(text->size() <= 80);
  }

  // No control file cuts a player's time to nothing.
  FUZZ_CHECK(s.maxTime >= 1);

  std::vector<std::string> twice = lines;
  twice.insert(twice.end(), lines.begin(), lines.end());
  FUZZ_CHECK(Same(ParseControlFile(twice), once));

  std::vector<std::string> commented;
  for (const std::string& line : lines) {
    commented.push_back("; " + line);
    commented.push_back(line);
    commented.push_back(" ;" + line);
    commented.push_back("");
  }
  FUZZ_CHECK(Same(ParseControlFile(commented), once));

  for (int type = 0; type <= static_cast<int>(BbsType::TriBbs); ++type) {
    const std::string name = DropFileName(static_cast<BbsType>(type), "3");
    FUZZ_CHECK((type == 0) == name.empty());
  }
  // Every DORINFO name looked for is one DOS can hold, each once, and
  // DORINFO1.DEF comes last, whatever the node.
  const std::vector<std::string> dorinfo = DorinfoFileNames(std::to_string(size % 300));
  FUZZ_CHECK(!dorinfo.empty() && dorinfo.back() == "DORINFO1.DEF");
  for (size_t i = 0; i < dorinfo.size(); ++i) {
    FUZZ_CHECK(dorinfo[i].size() == 12 && dorinfo[i].compare(0, 7, "DORINFO") == 0 &&
               dorinfo[i].compare(8, 4, ".DEF") == 0);
    for (size_t j = 0; j < i; ++j) FUZZ_CHECK(dorinfo[j] != dorinfo[i]);
  }
  return 0;
}
