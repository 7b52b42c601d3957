#include "lists/lord_batch.h"

#include "dos/upper_case.h"
#include "platform/directory_change.h"

namespace zorb {

namespace {

// True when the line changes to LORD's directory: named whole, or, on a
// LORD with a drive, without it, as a sysop writes "cd \lord" for C:\LORD\.
bool ChangesToLordDirectory(const std::string& line, const std::string& lordDir) {
  if (ChangesToDirectory(line, lordDir)) return true;
  return lordDir.size() > 2 && lordDir[1] == ':' && ChangesToDirectory(line, lordDir.substr(2));
}

// True when the line right before a maintenance line is install's change
// to ZORB's home: the home of now, or of the time of the install (ZORB has
// moved since), which is any directory but LORD's.
bool IsHomeChange(const std::string& line, const std::string& homeDir, const std::string& lordDir) {
  if (DirectoryChangedTo(line).empty()) return false;
  return ChangesToDirectory(line, homeDir) || !ChangesToLordDirectory(line, lordDir);
}

}  // namespace

bool IsMaintenanceLine(const std::string& line) {
  return UpperCase(line).find("ZORB.EXE MAINT") != std::string::npos;
}

bool HoldsMaintenanceLine(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (IsMaintenanceLine(line)) return true;
  }
  return false;
}

bool IsBootLine(const std::string& line) { return line.find("LORDBOOT") != std::string::npos; }

std::string DirectoryText(const std::string& dir) {
  return dir.empty() ? dir : dir.substr(0, dir.size() - 1);
}

std::vector<std::string> InsertMaintenanceBlocks(const std::vector<std::string>& lines,
                                                 const std::string& homeChange,
                                                 const std::string& lordChange) {
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (const std::string& line : lines) {
    if (IsBootLine(line)) {
      result.push_back(homeChange);
      result.push_back("ZORB.EXE MAINT");
      result.push_back(lordChange);
    }
    result.push_back(line);
  }
  return result;
}

std::vector<std::string> RemoveMaintenanceBlocks(const std::vector<std::string>& lines,
                                                 const std::string& homeDir,
                                                 const std::string& lordDir) {
  // Every block goes: one left behind would run the pass at LORD's next
  // start and give the pages their entries back. A neighbour goes only when
  // it is install's directory change: a maintenance line that the sysop
  // wrote by hand must not take the sysop's own lines with it, and a change
  // to an old home left in front of LORDBOOT would start LORD there.
  std::vector<std::string> result;
  result.reserve(lines.size());
  const std::size_t count = lines.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (IsMaintenanceLine(lines[i])) continue;
    const bool homeChange = i + 1 < count && IsMaintenanceLine(lines[i + 1]) &&
                            IsHomeChange(lines[i], homeDir, lordDir);
    const bool lordChange =
        i > 0 && IsMaintenanceLine(lines[i - 1]) && ChangesToDirectory(lines[i], lordDir);
    if (homeChange || lordChange) continue;
    result.push_back(lines[i]);
  }
  return result;
}

}  // namespace zorb
