/*
 * Gives callers the config or ends the program: the halt stands before the read, which needs the
 * file.
 */
#include "sysop_console/required_config.h"

#include "platform/dos_files.h"
#include "platform/failure_and_halt.h"
#include "text/color_text.h"

namespace zorb {

ProgramConfig RequireProgramConfig() {
  if (!FileExists(ProgramConfigPath())) {
    WriteColorLine(kLocalSink, "ZORB.CFG no existo.  Please run ZORB CONFIG");
    HaltProgram(0);
  }
  return ReadProgramConfig();
}

}  // namespace zorb
