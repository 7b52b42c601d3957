// The process's console behind the ConsoleCells seam.
#include "terminal/console_cells.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/console_cells-win32.h"
#include "platform/wide_text-win32.h"

namespace zorb {

namespace {

// Draws on the process's console in coordinates relative to the visible window, which may sit
// anywhere in a larger screen buffer. Open must come first: it records the handle, mode and
// attributes that TakeVt builds on and Close puts back.
struct WindowsConsole : ConsoleCells {
  HANDLE out = INVALID_HANDLE_VALUE;
  DWORD mode = 0;       // found at Open
  WORD attributes = 7;  // found at Open
  bool vt = false;

  CONSOLE_SCREEN_BUFFER_INFO Info() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    // When the query fails, an 80 by 25 window at the buffer's origin stands in, so callers still
    // get usable sizes.
    if (!GetConsoleScreenBufferInfo(out, &info)) {
      info.srWindow = {0, 0, 79, 24};
      info.dwSize = {80, 25};
      info.wAttributes = 7;
    }
    return info;
  }
  COORD At(int x, int y) {
    // Asked anew each time because the window may have scrolled since; with its top at buffer row
    // 100, y 3 is row 103.
    CONSOLE_SCREEN_BUFFER_INFO info = Info();
    return {static_cast<SHORT>(info.srWindow.Left + x), static_cast<SHORT>(info.srWindow.Top + y)};
  }

  bool Open() override {
    out = GetStdHandle(STD_OUTPUT_HANDLE);
    // Fails when standard output is not a console, for instance when redirected to a file.
    if (!GetConsoleMode(out, &mode)) return false;
    attributes = Info().wAttributes;
    return true;
  }
  bool TakeVt() override {
    // Adds to the mode found at Open. A console without VT support refuses the flag, and vt stays
    // false.
    vt = SetConsoleMode(out, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) !=
         0;
    return vt;
  }
  void Close() override {
    // The text attribute is put back only when VT was not taken; the mode goes back either way.
    if (!vt) SetConsoleTextAttribute(out, attributes);
    SetConsoleMode(out, mode);
  }
  ConsoleView View() override {
    CONSOLE_SCREEN_BUFFER_INFO info = Info();
    // The window's edges are inclusive, hence the + 1: columns 0 to 79 make 80. The cursor may
    // come out negative or past the view when the window is scrolled away from it.
    return {info.srWindow.Right - info.srWindow.Left + 1,
            info.srWindow.Bottom - info.srWindow.Top + 1,
            info.dwCursorPosition.X - info.srWindow.Left,
            info.dwCursorPosition.Y - info.srWindow.Top, info.wAttributes};
  }
  void SetCursor(int x, int y) override { SetConsoleCursorPosition(out, At(x, y)); }
  void SetAttribute(uint16_t attribute) override { SetConsoleTextAttribute(out, attribute); }
  // Through the wide API, so the console's own code page does not matter; a
  // short write goes on where it stopped.
  unsigned long WriteText(std::string_view utf8) override {
    std::wstring wide = WidePath(utf8);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
      DWORD written = 0;
      if (!WriteConsoleW(out, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr))
        return GetLastError();
      // Both counts are in UTF-16 units, so the rest starts exactly at the first unit not yet
      // written.
      rest.remove_prefix(written);
    }
    return 0;
  }
  void PutCells(int x, int y, std::string_view utf8, uint16_t attribute) override {
    std::wstring wide = WidePath(utf8);
    DWORD done = 0;
    COORD at = At(x, y);
    // Writes into the buffer directly, so the cursor does not move. The attribute run below uses
    // the converted length, not the UTF-8 byte count.
    WriteConsoleOutputCharacterW(out, wide.data(), static_cast<DWORD>(wide.size()), at, &done);
    FillConsoleOutputAttribute(out, attribute, static_cast<DWORD>(wide.size()), at, &done);
  }
  void Blank(int x, int y, int count, uint16_t attribute) override {
    DWORD done = 0;
    COORD at = At(x, y);
    // A count that passes the buffer's right edge goes on in the next row, so callers keep it
    // within the row.
    FillConsoleOutputCharacterW(out, L' ', static_cast<DWORD>(count), at, &done);
    FillConsoleOutputAttribute(out, attribute, static_cast<DWORD>(count), at, &done);
  }
  void ScrollUp(int top, int bottom, uint16_t attribute) override {
    CONSOLE_SCREEN_BUFFER_INFO info = Info();
    SMALL_RECT rows = {info.srWindow.Left, static_cast<SHORT>(info.srWindow.Top + top),
                       info.srWindow.Right, static_cast<SHORT>(info.srWindow.Top + bottom)};
    // One row above the region: for rows 2 to 24, row 3 lands on 2, and row 24 is left to the
    // fill.
    COORD to = {rows.Left, static_cast<SHORT>(rows.Top - 1)};
    CHAR_INFO fill;
    fill.Char.UnicodeChar = L' ';
    fill.Attributes = attribute;
    // Clipped to the region: the row moved above it is dropped, the rows
    // outside it stay.
    ScrollConsoleScreenBufferW(out, &rows, &rows, to, &fill);
  }
  void ShowCursor(bool shown) override {
    CONSOLE_CURSOR_INFO cursor;
    // Read first so that the cursor's size is kept and only its visibility changes.
    if (!GetConsoleCursorInfo(out, &cursor)) return;
    cursor.bVisible = shown;
    SetConsoleCursorInfo(out, &cursor);
  }
  void Clear(uint16_t attribute) override {
    CONSOLE_SCREEN_BUFFER_INFO info = Info();
    // Covers the whole buffer, the rows scrolled out of view included, not just the window.
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    COORD home = {0, 0};
    DWORD done = 0;
    FillConsoleOutputCharacterW(out, L' ', cells, home, &done);
    FillConsoleOutputAttribute(out, attribute, cells, home, &done);
    // Buffer coordinates, not window ones; Windows moves the window to show the cursor if it was
    // scrolled down.
    SetConsoleCursorPosition(out, home);
  }
};

}  // namespace

// Built on the first call and shared by all callers, so the state saved by Open is still there for
// Close.
ConsoleCells& ProcessConsole() {
  static WindowsConsole console;
  return console;
}

}  // namespace zorb
