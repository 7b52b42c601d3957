#pragma once
// Key reading shared by the console's menus and prompts.
#include <string_view>

namespace zorb {

// Reads key presses until one whose upper-cased letter is in `choices`
// (capital letters); every other key is ignored. Returns that capital.
char ReadChoiceKey(std::string_view choices);

// Writes `prompt` (a ColorText, line left open) and waits for one key press.
void ShowMorePrompt(std::string_view prompt);

}  // namespace zorb
