#pragma once
// The DOS text rules every file ZORB reads relies on, checked on the file's
// bytes: lines ended by CR LF, no mark before the first line, the text ending
// at the file's end.
#include <string>
#include <vector>

#include "check/finding.h"

namespace zorb {

// Findings for the bytes of the text file `file`: a UTF-8 byte-order mark at
// its start, lines ended by a bare CR, a Ctrl-Z with text after it.
void CheckTextBytes(const std::string& file, const std::string& bytes, FindingReport& report);

// Findings for the lines of a module list (as SplitTextLines gives them)
// that are longer than a list line may be.
void CheckListLineLengths(const std::string& file, const std::vector<std::string>& lines,
                          FindingReport& report);

}  // namespace zorb
