/*
 * Emulates a console as one vector of cells in which cell (x, y) lies at y * width + x. WriteText
 * prints at the cursor in the current attribute and moves the cursor, while PutCells, Blank and
 * ScrollUp take their own attribute and leave the cursor alone. Close and TakeVt just record that
 * they were called, for a test to look at.
 */
#include "tests/support/fake_console.h"

#include <algorithm>

namespace zorb {

FakeConsole::FakeConsole(int w, int h) : width(w), height(h), cells(w * h) {}

bool FakeConsole::Open() { return true; }

bool FakeConsole::TakeVt() {
  vtAsked = true;
  return false;
}

void FakeConsole::Close() { closed = true; }

ConsoleView FakeConsole::View() { return {width, height, x, y, attribute}; }

void FakeConsole::SetCursor(int cx, int cy) {
  x = std::clamp(cx, 0, width - 1);
  y = std::clamp(cy, 0, height - 1);
}

void FakeConsole::SetAttribute(uint16_t a) { attribute = a; }

namespace {

// The UTF-8 characters of `text`, one string each.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    // Bytes of the form 10xxxxxx continue a character: for C3 A9, end moves from 1 to 2 and both
    // bytes form one string.
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    out.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return out;
}

}  // namespace

unsigned long FakeConsole::WriteText(std::string_view utf8) {
  for (const std::string& c : Characters(utf8)) {
    if (c == "\r") {
      x = 0;
    } else if (c == "\n") {
      // On the bottom row the text moves up and y stays. The column is kept either way, as only
      // "\r" resets it.
      if (y == height - 1)
        ScrollUp(0, height - 1, attribute);
      else
        ++y;
    } else if (c == "\b") {
      if (x > 0) --x;
    } else if (c == "\a") {
    } else {
      cells[y * width + x] = {c, attribute};
      // With width 80, a character printed in column 79 makes x 80, so the cursor goes to column 0
      // of the next row.
      if (++x == width) {  // the console wraps at once
        x = 0;
        WriteText("\n");
      }
    }
  }
  return 0;
}

void FakeConsole::PutCells(int cx, int cy, std::string_view utf8, uint16_t a) {
  for (const std::string& c : Characters(utf8)) {
    // Text past the right edge is cut off, not wrapped.
    if (cx >= width || cy >= height) break;
    cells[cy * width + cx++] = {c, a};
  }
}

void FakeConsole::Blank(int cx, int cy, int count, uint16_t a) {
  // The count may run on into the following rows, which Clear relies on; it stops at the last
  // cell.
  for (int i = cy * width + cx; i < cy * width + cx + count && i < width * height; ++i)
    cells[i] = {" ", a};
}

void FakeConsole::ScrollUp(int top, int bottom, uint16_t a) {
  // Copying forwards is right for this overlap, since the target lies before the source.
  std::copy(cells.begin() + (top + 1) * width, cells.begin() + (bottom + 1) * width,
            cells.begin() + top * width);
  Blank(0, bottom, width, a);
}

void FakeConsole::ShowCursor(bool shown) { cursorShown = shown; }

void FakeConsole::Clear(uint16_t a) {
  Blank(0, 0, width * height, a);
  x = y = 0;
}

std::string FakeConsole::Row(int row) const {
  std::string text;
  for (int i = 0; i < width; ++i) text += cells[row * width + i].glyph;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

uint16_t FakeConsole::AttributeAt(int cx, int cy) const { return cells[cy * width + cx].attribute; }

}  // namespace zorb
