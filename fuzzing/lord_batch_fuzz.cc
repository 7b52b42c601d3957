// LORD's start-up batch file is the sysop's own, kept for years. Install puts
// its three-line block in front of every boot line and must keep every line
// whole and in order; uninstall, run until ZORB is out, must give back exactly
// the file install was given. The same holds for 3RDPARTY.DAT, from which
// uninstall takes ZORB's own entries and nothing else.
#include "console/install.h"
#include "console/uninstall.h"
#include "fuzzing/support/fuzz_check.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzText(data, size);
  const std::vector<std::string> lines = SplitTextLines(bytes);
  FUZZ_CHECK(lines == ModelTextLines(bytes));

  const std::string home = DirectoryText("/srv/zorb/"), lord = DirectoryText("/srv/lord/");
  FUZZ_CHECK(home == "/srv/zorb" && lord == "/srv/lord");
  if (!HoldsMaintenanceLine(lines)) {
    // Both hosts' directory changes: the plain one and Windows' drive switch.
    for (const std::string cd : {"cd ", "cd /d "}) {
      const std::vector<std::string> installed =
          InsertMaintenanceBlocks(lines, cd + home, cd + lord);
      size_t boots = 0, at = 0;
      for (const std::string& line : lines) {
        if (line.find("LORDBOOT") != std::string::npos) ++boots;
      }
      FUZZ_CHECK(installed.size() == lines.size() + 3 * boots);
      for (const std::string& line : installed) {
        if (at < lines.size() && line == lines[at]) ++at;  // every line, in order
      }
      FUZZ_CHECK(at == lines.size());
      FUZZ_CHECK(HoldsMaintenanceLine(installed) == (boots > 0));

      std::vector<std::string> back = installed;
      for (size_t round = 0; round <= boots; ++round) {
        const int last = LastMaintenanceLine(back);
        if (last < 0) break;
        FUZZ_CHECK(IsMaintenanceLine(back[static_cast<size_t>(last)]));
        back = RemoveMaintenanceBlock(back, last);
      }
      FUZZ_CHECK(LastMaintenanceLine(back) < 0);
      FUZZ_CHECK(back == lines);
    }
  } else {
    // Already installed (or the sysop's own maintenance line): uninstall
    // takes the line and those of its two neighbours that change directory.
    const int last = LastMaintenanceLine(lines);
    FUZZ_CHECK(last >= 0);
    const std::vector<std::string> out = RemoveMaintenanceBlock(lines, last);
    const size_t pos = static_cast<size_t>(last);
    const size_t neighbours = (pos > 0 && IsDirectoryChange(lines[pos - 1]) ? 1 : 0) +
                              (pos + 1 < lines.size() && IsDirectoryChange(lines[pos + 1]) ? 1 : 0);
    FUZZ_CHECK(out.size() == lines.size() - 1 - neighbours);
  }

  // 3RDPARTY.DAT: every line kept but an own line and the line right after one.
  const std::vector<std::string> kept = RemoveOwnEntries(lines);
  std::vector<std::string> expect;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!IsOwnLine(lines[i]) && (i == 0 || !IsOwnLine(lines[i - 1]))) expect.push_back(lines[i]);
  }
  FUZZ_CHECK(kept == expect);
  return 0;
}
