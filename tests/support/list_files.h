#pragma once
// Module list files for tests: module n is the command line
// "C:\IGM\GAME<n>.EXE *" and the display line "`2Game <n>"; files are
// written and read byte for byte under their exact names.
#include <initializer_list>
#include <string>
#include <vector>

namespace zorb {

using ListLines = std::vector<std::string>;

// The two lines of module n.
ListLines Module(int n);

// The lines of modules first to last, in order.
ListLines Modules(int first, int last);

// The parts one after the other.
ListLines JoinLines(std::initializer_list<ListLines> parts);

// The lines as DOS text, each ended by CR LF.
std::string DosText(const ListLines& lines);

// Creates or replaces the file with exactly these bytes.
void WriteFileBytes(const std::string& path, const std::string& bytes);

// The file's bytes under exactly this name; "" when it is missing.
std::string FileBytes(const std::string& path);

}  // namespace zorb
