/*
 * Turns a program's terminal output into a screen that tests can query. Feed passes bytes to
 * libvterm, which keeps the cells, colours and cursor; the const readers fetch that state anew on
 * each call, so they reflect everything fed so far. Rows and columns count from 0.
 */
#include "tests/support/screen.h"

#include <vterm.h>

#include "dos/cp437.h"
#include "terminal/ansi_color.h"

namespace zorb {

namespace {

VTermScreenCell CellAt(VTerm* vt, int row, int col) {
  VTermScreenCell cell = {};
  VTermPos pos = {row, col};
  vterm_screen_get_cell(vterm_obtain_screen(vt), pos, &cell);
  return cell;
}

}  // namespace

ScreenModel::ScreenModel(int r, int c) : rows(r), cols(c), vt(vterm_new(r, c)) {
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  // The hard reset puts the screen into a defined state before the first bytes arrive.
  vterm_screen_reset(screen, 1);
}

ScreenModel::~ScreenModel() { vterm_free(vt); }

void ScreenModel::Feed(const std::string& bytes) {
  vterm_input_write(vt, bytes.data(), bytes.size());
  vterm_screen_flush_damage(vterm_obtain_screen(vt));
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  for (int col = 0; col < cols; ++col) {
    VTermScreenCell cell = CellAt(vt, row, col);
    // An erased or never written cell holds no character but still takes up a column, so it
    // becomes a blank.
    if (cell.chars[0] == 0) {
      if (cell.width != 0) text += ' ';
      continue;
    }
    // One cell can hold a base character followed by combining marks.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
      AppendUtf8(text, cell.chars[i]);
    // A double-width character also covers the next cell, which must not be read as text of its
    // own.
    if (cell.width > 1) col += cell.width - 1;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ScreenModel::Text() const {
  std::string text;
  // On a blank screen `last` reaches -1 and the result is "".
  int last = rows - 1;
  while (last >= 0 && RowText(last).empty()) --last;
  for (int row = 0; row <= last; ++row) {
    if (row > 0) text += "\n";
    text += RowText(row);
  }
  return text;
}

// Index 9 becomes the PC number of index 1 plus 8; indexes from 16 up and RGB colours count as 7.
// Bold sets bit 8, so it leaves an already bright colour unchanged.
int ScreenModel::ForegroundAt(int row, int col) const {
  VTermScreenCell cell = CellAt(vt, row, col);
  int base = 7;
  if (!VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_INDEXED(&cell.fg)) {
    int idx = cell.fg.indexed.idx;
    base = idx < 8 ? AnsiColorNumber(idx) : idx < 16 ? AnsiColorNumber(idx - 8) + 8 : 7;
  }
  return cell.attrs.bold ? (base | 8) : base;
}

int ScreenModel::BackgroundAt(int row, int col) const {
  VTermScreenCell cell = CellAt(vt, row, col);
  if (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || !VTERM_COLOR_IS_INDEXED(&cell.bg)) return 0;
  return AnsiColorNumber(cell.bg.indexed.idx);
}

bool ScreenModel::BlinkAt(int row, int col) const { return CellAt(vt, row, col).attrs.blink; }

int ScreenModel::CursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
  return pos.row;
}

int ScreenModel::CursorCol() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
  return pos.col;
}

}  // namespace zorb
