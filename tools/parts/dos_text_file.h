#pragma once
// Reading the DOS text files the stand-ins use (node files, 3RDPARTY.DAT,
// batch files).
#include <string>
#include <vector>

namespace zorb {

// Reads the whole file at `path` into `bytes`; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string* bytes);

// The lines of the file `name` (found without regard to case), split as a
// batch file is; none when there is no such file.
std::vector<std::string> ReadDosLines(const std::string& name);

}  // namespace zorb
