/*
 * Waits on the local keyboard for menu choices and for pauses.
 */
#include "sysop_console/console_keys.h"

#include "dos/upper_case.h"
#include "dos/whole_key.h"
#include "platform/local_terminal.h"
#include "text/color_text.h"

namespace zorb {

char ReadChoiceKey(std::string_view choices) {
  for (;;) {
    int key = ReadWholeKey(LocalReadKey);
    // Codes that do not fit a byte must go before the cast, which would turn 345 (256 + 89) into
    // 'Y'.
    if (key <= 0 || key > 255) continue;
    const char letter = UpperCase(static_cast<char>(key));
    if (choices.find(letter) != std::string_view::npos) return letter;
  }
}

void ShowMorePrompt(std::string_view prompt) {
  WriteColor(kLocalSink, prompt);
  ReadWholeKey(LocalReadKey);
}

}  // namespace zorb
