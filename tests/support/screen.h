#pragma once
// A model of a PC text screen fed with the bytes a program writes (UTF-8 and
// ANSI sequences), for reading what a terminal would show. Backed by libvterm.
#include <string>

struct VTerm;

namespace zorb {

struct ScreenModel {
  explicit ScreenModel(int rows = 25, int cols = 80);
  ~ScreenModel();
  ScreenModel(const ScreenModel&) = delete;
  ScreenModel& operator=(const ScreenModel&) = delete;

  // Interprets the bytes as a terminal would.
  void Feed(const std::string& bytes);
  // Row `row` (0 = top) as UTF-8 text, trailing blanks removed.
  std::string RowText(int row) const;
  // Every row's text joined with "\n", trailing empty rows removed.
  std::string Text() const;
  // The PC colour (0-15) of the cell's character: its ANSI colour with bold
  // as +8; the default foreground counts as 7.
  int ForegroundAt(int row, int col) const;
  // The PC colour (0-7) of the cell's background; the default counts as 0.
  int BackgroundAt(int row, int col) const;
  // True when the cell is blinking.
  bool BlinkAt(int row, int col) const;
  int CursorRow() const;
  int CursorCol() const;

  int rows;
  int cols;
  VTerm* vt;
};

}  // namespace zorb
