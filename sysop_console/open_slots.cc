/*
 * Asks for the number of open places and stores it in zorb.cfg. The question repeats until the
 * answer is usable, so ChangeOpenSlots has no bad value to handle.
 */
#include "sysop_console/open_slots.h"

#include <optional>
#include <string>

#include "platform/local_terminal.h"
#include "sysop_console/whole_number.h"
#include "text/color_text.h"
#include "zorb_cfg/program_config.h"

namespace zorb {

int AskOpenSlots() {
  for (;;) {
    WriteColorLine(kLocalSink, "");
    WriteColorLine(kLocalSink,
                   "`2How many modules (min) would you like \"open\" in the main \"Other "
                   "Places\" menu?");
    WriteColorLine(kLocalSink,
                   "`0(`2This means you can install this many new modules into LORD`0)");
    WriteColor(kLocalSink, "`0(`21 - 8, 2 is recommended`0)`% ");
    std::optional<long> number = ParseWholeNumber(LocalReadLineCooked());
    // An empty result is tested before it is read; "0", "9" and "two" all lead to the question
    // again.
    if (number && *number >= 1 && *number <= 8) return static_cast<int>(*number);
    WriteColorLine(kLocalSink, "`2Invalid number.  Try Again.");
  }
}

void ChangeOpenSlots() {
  LocalClearScreen();
  int slots = AskOpenSlots();
  // The whole config is read first because it is written back whole, with just this field changed.
  ProgramConfig config = ReadProgramConfig();
  config.openSlots = std::to_string(slots);
  WriteProgramConfig(config);
}

}  // namespace zorb
