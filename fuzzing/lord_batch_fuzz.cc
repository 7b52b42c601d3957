// LORD's start-up batch file is the sysop's own, kept for years. Install puts
// its three-line block in front of every boot line and must keep every line
// whole and in order; one uninstall must give back exactly the file install
// was given. The same holds for 3RDPARTY.DAT, from which uninstall takes
// ZORB's own entries and nothing else.
#include <map>

#include "dos/upper_case.h"
#include "fuzzing/support/fuzz_check.h"
#include "lists/lord_batch.h"
#include "lists/module_list.h"
#include "lists/page_entry.h"
#include "platform/dos_files.h"

using namespace zorb;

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

      // One uninstall takes every block out, and only those.
      FUZZ_CHECK(RemoveMaintenanceBlocks(installed, "/srv/zorb/", "/srv/lord/") == lines);
    }
  } else {
    // Already installed (or the sysop's own maintenance lines): uninstall
    // takes every maintenance line, and keeps every other line but install's
    // directory changes next to one, in order.
    const std::vector<std::string> out = RemoveMaintenanceBlocks(lines, "/srv/zorb/", "/srv/lord/");
    FUZZ_CHECK(!HoldsMaintenanceLine(out));
    size_t at = 0;
    for (const std::string& line : lines) {
      if (at < out.size() && line == out[at]) ++at;  // what is kept, in order
    }
    FUZZ_CHECK(at == out.size());
    // Kept for certain: every line that is no maintenance line and no
    // directory change beside one.
    std::map<std::string, int> kept;
    for (const std::string& line : out) ++kept[line];
    for (size_t i = 0; i < lines.size(); ++i) {
      const bool beside = (i + 1 < lines.size() && IsMaintenanceLine(lines[i + 1])) ||
                          (i > 0 && IsMaintenanceLine(lines[i - 1]));
      const bool change = UpperCase(lines[i]).find("CD") != std::string::npos;
      if (IsMaintenanceLine(lines[i]) || (beside && change)) continue;
      FUZZ_CHECK(kept[lines[i]]-- > 0);
    }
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
