#pragma once
// A console screen of cells in memory behind the ConsoleCells seam: one that
// refuses VT sequences, as a console before Windows 10 does. Its own output
// (WriteText) wraps at the end of a row and scrolls the whole screen, as a
// console's does.
#include <string>
#include <vector>

#include "terminal/console_cells.h"

namespace zorb {

struct FakeConsole : ConsoleCells {
  FakeConsole(int width = 80, int height = 25);

  bool Open() override;
  bool TakeVt() override;
  void Close() override;
  ConsoleView View() override;
  void SetCursor(int x, int y) override;
  void SetAttribute(uint16_t attribute) override;
  unsigned long WriteText(std::string_view utf8) override;
  void PutCells(int x, int y, std::string_view utf8, uint16_t attribute) override;
  void Blank(int x, int y, int count, uint16_t attribute) override;
  void ScrollUp(int top, int bottom, uint16_t attribute) override;
  void ShowCursor(bool shown) override;
  void Clear(uint16_t attribute) override;

  // Row `y` (from 0) as text, blanks at its end cut.
  std::string Row(int y) const;
  // The attribute of the cell at (x, y).
  uint16_t AttributeAt(int x, int y) const;

  int width, height;
  int x = 0, y = 0;
  uint16_t attribute = 7;
  bool cursorShown = true;
  bool vtAsked = false;
  bool closed = false;
  struct Cell {
    std::string glyph = " ";  // UTF-8
    uint16_t attribute = 7;
  };
  std::vector<Cell> cells;  // row after row
};

}  // namespace zorb
