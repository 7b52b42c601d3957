/*
 * Builds module lists as lines and turns them into bytes. Files go through binary streams, so CR
 * LF stays as it is on either host.
 */
#include "tests/support/list_files.h"

#include <fstream>
#include <sstream>

namespace zorb {

ListLines Module(int n) {
  return {"C:\\IGM\\GAME" + std::to_string(n) + ".EXE *", "`2Game " + std::to_string(n)};
}

ListLines Modules(int first, int last) {
  ListLines lines;
  // Modules(2, 3) gives four lines; a last below first gives none.
  for (int n = first; n <= last; ++n) {
    for (std::string& line : Module(n)) lines.push_back(std::move(line));
  }
  return lines;
}

ListLines JoinLines(std::initializer_list<ListLines> parts) {
  ListLines lines;
  for (const ListLines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

std::string DosText(const ListLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // For a missing file nothing is inserted, so the result is the empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace zorb
