#pragma once
// zorb.cfg in HomeDir: LORD's directory, LORD's start-up batch file and the
// number of places kept open in LORD's own Other Places menu. Every mode
// reads it here: the door run takes LordDir, the maintenance pass LordDir and
// OpenSlots, the console all three (its questions live in console/).
#include <string>
#include <string_view>
#include <vector>

namespace zorb {

struct ProgramConfig {
  std::string lordDir;        // ends in "/"
  std::string lordBatchPath;  // full path of the batch file that starts LORD
  std::string openSlots;      // line 3 as stored (1 to 8 when written by ZORB)
};

// OpenSlots as the maintenance pass takes it from line 3: a whole decimal
// number after leading blanks (anything else on the line, a trailing blank
// included, gives 0), taken modulo 256; 0 or more than 8 gives 2.
int OpenSlotsFromLine(std::string_view line);

// HomeDir + "zorb.cfg".
std::string ProgramConfigPath();

// The three fields from the file's lines: a missing line gives an empty
// field, every line is cut to 255 characters, lines after the third are
// ignored.
ProgramConfig ParseProgramConfig(const std::vector<std::string>& lines);

// The three lines of the file, in order.
std::vector<std::string> ProgramConfigLines(const ProgramConfig& config);

// Reads HomeDir + "zorb.cfg" (raises RunFailure when it cannot be read).
ProgramConfig ReadProgramConfig();

// Replaces HomeDir + "zorb.cfg" atomically with the three lines.
void WriteProgramConfig(const ProgramConfig& config);

}  // namespace zorb
