/*
 * Reads single key presses at the local keyboard, for menus that wait for one of several letters
 * and for prompts that any key ends.
 */
#include "console/console_keys.h"

#include "platform/local_terminal.h"
#include "text/color_text.h"

int ReadKeyPress() {
  int key = LocalReadKey();
  if (key == 0) LocalReadKey();  // the scan code of a function or cursor key
  return key;
}

char ReadChoiceKey(std::string_view choices) {
  for (;;) {
    int key = ReadKeyPress();
    // Function and cursor keys come back as 0 and are passed over here.
    if (key <= 0 || key > 255) continue;
    char letter = static_cast<char>(key);
    // Letters are looked up as capitals, so `choices` must hold capitals: a typed "q" matches "Q"
    // only.
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (choices.find(letter) != std::string_view::npos) return letter;
  }
}

void ShowMorePrompt(std::string_view prompt) {
  WriteColor(kLocalSink, prompt);
  ReadKeyPress();
}
