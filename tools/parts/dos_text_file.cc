/*
 * Finds a file whatever its case, reads it in binary and splits it by the batch rules.
 */
#include "tools/parts/dos_text_file.h"

#include <fstream>
#include <sstream>

#include "tools/parts/batch_lines.h"
#include "tools/parts/case_blind_path.h"

namespace zorb {

bool ReadFileBytes(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  // An empty file adds nothing here and still counts as read, with empty bytes.
  all << in.rdbuf();
  *bytes = all.str();
  return true;
}

std::vector<std::string> ReadDosLines(const std::string& name) {
  std::string path, bytes;
  if (!FindFile(name, &path) || !ReadFileBytes(path, &bytes)) return {};
  return SplitBatchText(bytes);
}

}  // namespace zorb
