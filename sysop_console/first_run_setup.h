#pragma once
// The first-run setup: the dialogue that writes zorb.cfg, and its rules for
// the answers.
#include <string>

namespace zorb {

// The answer to the path question as LordDir: the host's separator ("/", or
// "\" on Windows) appended when it does not end in one, or in "/" (an empty
// answer becomes the separator alone).
std::string LordDirFromAnswer(const std::string& answer);

// True for a batch file the setup never offers: an upper-cased name holding
// "LSS", or one of DLRIP.BAT, DOATTRIB.BAT, NOATTRIB.BAT and START.BAT in any
// case (START.BAT is asked about on its own, before the search).
bool IsSkippedBatchName(const std::string& name);

// The first-run dialogue: LORD's directory (verified by its lord.exe), LORD's
// start-up batch file and the open places, then HomeDir + "zorb.cfg" written.
// Ends the program (exit code 0) without writing when no batch file is chosen.
void FirstRunSetup();

}  // namespace zorb
