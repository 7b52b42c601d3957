#pragma once
// A key event of the Windows console as PC keys: what ReadConsoleInputW
// reports (key down or up, virtual-key code, character, repeat count) turned
// into the codes ZORB's menus read. Pure, so it is tested on every host.
#include <cstdint>
#include <vector>

namespace zorb {

// The fields of a console key event that matter here.
struct ConsoleKeyEvent {
  bool keyDown = true;
  uint16_t virtualKey = 0;  // the VK_ code
  uint32_t character = 0;   // the UTF-16 unit typed, 0 for none
  int repeat = 1;
};

// Appends the keys of one event: a typed character that code page 437 has as
// its byte (Enter 13, Backspace 8, Esc 27, Ctrl-C 3); a cursor or function
// key as 0 followed by its PC scan code (Up 72, Down 80, Left 75, Right 77,
// Home 71, End 79, PgUp 73, PgDn 81, Ins 82, Del 83, F1 to F10 59 to 68, F11
// 133, F12 134), as one key; each `repeat` times. A key release, a shift key
// alone and a character code page 437 lacks give nothing.
void TranslateConsoleKey(const ConsoleKeyEvent& event, std::vector<int>& keys);

}  // namespace zorb
