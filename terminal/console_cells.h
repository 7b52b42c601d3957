#pragma once
// The Windows console screen as its API draws it: cells, a cursor and a text
// attribute, in the coordinates of the visible window. This is the seam
// between the local terminal and the console: the real one is the
// process's console (console_cells-win32.cc), a test gives one of its own.
#include <cstdint>
#include <string_view>

namespace zorb {

struct ConsoleView {
  int width = 80;  // of the visible window
  int height = 25;
  int x = 0;  // the cursor, from 0 at the window's top left
  int y = 0;
  uint16_t attribute = 7;
};

struct ConsoleCells {
  virtual ~ConsoleCells() = default;
  // True when this is a console at all; the modes found are kept for Close.
  virtual bool Open() = 0;
  // Asks the console to take VT sequences itself: false when it refuses (as
  // before Windows 10).
  virtual bool TakeVt() = 0;
  // Puts back the modes (and the attribute) found at Open.
  virtual void Close() = 0;
  virtual ConsoleView View() = 0;
  virtual void SetCursor(int x, int y) = 0;
  virtual void SetAttribute(uint16_t attribute) = 0;
  // Writes UTF-8 text at the cursor as the console's own output does (line
  // ends, wrapping, scrolling). 0, or the system's error code.
  virtual unsigned long WriteText(std::string_view utf8) = 0;
  // Puts UTF-8 text (one cell a character) at (x, y) in `attribute`; the
  // cursor stays.
  virtual void PutCells(int x, int y, std::string_view utf8, uint16_t attribute) = 0;
  // Blanks `count` cells from (x, y) on, row after row.
  virtual void Blank(int x, int y, int count, uint16_t attribute) = 0;
  // Moves rows `top` to `bottom` up by one and blanks row `bottom`.
  virtual void ScrollUp(int top, int bottom, uint16_t attribute) = 0;
  virtual void ShowCursor(bool shown) = 0;
  // Blanks the whole screen buffer and puts the cursor at its top left.
  virtual void Clear(uint16_t attribute) = 0;
};

}  // namespace zorb
