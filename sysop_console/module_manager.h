#pragma once
// The module manager: every module of 3RDPARTY.DAT and the page files under
// one running numbering, listed and deleted by number. ZORB's page entries
// are passed over.
#include <string>
#include <vector>

namespace zorb {

// A line the manager takes from a module list file, with its physical line
// number (from 1, counting every line of the file).
struct TakenLine {
  std::string text;  // the first 150 characters of the line
  int lineNumber;
};

// One listed module.
struct ManagerEntry {
  std::string displayText;  // the display line, cut to 120 characters
  std::string filePath;     // LordDir + the file's name
  int lineNumber;           // physical line number of the command line
  bool operator==(const ManagerEntry&) const = default;
};

// The lines the manager takes from a file's lines, all of them however many
// modules the file holds: empty lines and comment lines are not taken, and a line holding "ZORB"
// after its first character is passed over together with the line after it (a page entry).
std::vector<TakenLine> TakeModuleLines(const std::vector<std::string>& lines);

// The modules of one file: taken lines paired in order (an odd last one is
// ignored), the second of each pair the display text.
std::vector<ManagerEntry> PairManagerEntries(const std::vector<TakenLine>& taken,
                                             const std::string& filePath);

// The list for LordDir: every file matching "3rdparty.da*", in search order.
std::vector<ManagerEntry> BuildManagerList(const std::string& lordDir);

// A file's lines after deleting the module whose command line is line
// `lineNumber` (from 1): that line and the one after it go, and so does every
// empty line; every other line is kept whole.
std::vector<std::string> DeleteModuleLines(const std::vector<std::string>& lines, int lineNumber);

// The listing line of entry `number` (from 1).
std::string ManagerListLine(int number, const ManagerEntry& entry);

// Main-menu key T. Returns at once, silently, when zorb.cfg is missing.
void ModuleManager();

}  // namespace zorb
