// Text the door sends to the player (module display lines from list files
// among it) is shown on the sysop's local screen too, where the door owns
// rows 1 to 24 and the status line stands on row 25. Whatever the text holds,
// what the door kit passes to the local terminal must leave row 25 as it was
// (unless it says the status line needs drawing again), and must not depend
// on how the text was split into writes. A real terminal emulator (libvterm)
// plays the local screen.
#include <vterm.h>

#include "dos/cp437.h"
#include "fuzzing/support/fuzz_check.h"
#include "terminal/local_ansi.h"

using namespace zorb;

namespace {

const std::string kStatus = "STATUS LINE OF THE DOOR KIT";

// What reaches the terminal for a view: characters as the local screen
// converts them, the rest as it is.
std::string TerminalBytes(const LocalView& view) {
  std::string out;
  for (const LocalPiece& piece : view.pieces) {
    out += piece.characters ? Cp437ToUtf8Shown(piece.bytes) : piece.bytes;
  }
  return out;
}

std::string RowText(VTerm* vt, int row) {
  std::string text;
  VTermScreen* screen = vterm_obtain_screen(vt);
  for (int col = 0; col < 80; ++col) {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
    text += cell.chars[0] == 0 ? ' ' : cell.chars[0] < 128 ? static_cast<char>(cell.chars[0]) : '?';
  }
  return text;
}

// Feeds the bytes to the emulator as a VT100 takes them. libvterm lets a
// cursor-down sequence (ESC [ n B) leave the scrolling region, where a VT100,
// xterm and the Linux console stop it at the bottom margin; after each one the
// cursor is put back on the margin as those terminals would have left it.
void FeedTerminal(VTerm* vt, const std::string& bytes, int bottomRow) {
  size_t from = 0;
  while (from < bytes.size()) {
    size_t esc = bytes.find("\x1b[", from);
    size_t end = esc;
    if (esc != std::string::npos) {
      end = esc + 2;
      while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
    }
    const bool down = esc != std::string::npos && end < bytes.size() && bytes[end] == 'B';
    const size_t stop = esc == std::string::npos ? bytes.size() : down ? end + 1 : esc + 2;
    VTermPos before;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &before);
    vterm_input_write(vt, bytes.data() + from, stop - from);
    if (down && before.row <= bottomRow) {
      VTermPos after;
      vterm_state_get_cursorpos(vterm_obtain_state(vt), &after);
      if (after.row > bottomRow) {
        const std::string back =
            "\x1b[" + std::to_string(bottomRow + 1) + ";" + std::to_string(after.col + 1) + "H";
        vterm_input_write(vt, back.data(), back.size());
      }
    }
    from = stop;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool ansi = (data[0] & 1) != 0, color = (data[0] & 2) != 0;
  const size_t split = size > 1 ? data[0] % size : 0;
  const std::string text = FuzzText(data + 1, size - 1);

  LocalAnsiState state;
  DoorAttr attr;
  LocalView whole;
  ViewDoorText(state, attr, text, ansi, color, whole);

  // The same text in two writes gives the same bytes and the same colour.
  LocalAnsiState splitState;
  DoorAttr splitAttr;
  LocalView first, second;
  ViewDoorText(splitState, splitAttr, std::string_view(text).substr(0, split), ansi, color, first);
  ViewDoorText(splitState, splitAttr, std::string_view(text).substr(split), ansi, color, second);
  FUZZ_CHECK(TerminalBytes(first) + TerminalBytes(second) == TerminalBytes(whole));
  FUZZ_CHECK(PcColorOf(splitAttr) == PcColorOf(attr));
  FUZZ_CHECK(PcColorOf(attr) >= 0 && PcColorOf(attr) <= 31);
  const bool damaged = whole.statusDamaged || first.statusDamaged || second.statusDamaged;

  // The local screen as the door kit sets it up: window rows 1-24, the status
  // line on row 25, the cursor in the window.
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  const std::string setup = "\x1b[1;24r\x1b[25;1H" + kStatus + "\x1b[1;1H";
  vterm_input_write(vt, setup.data(), setup.size());
  const std::string before = RowText(vt, 24);
  const std::string bytes = TerminalBytes(whole);
  FeedTerminal(vt, bytes, 23);
  vterm_screen_flush_damage(vterm_obtain_screen(vt));
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
  const std::string after = RowText(vt, 24);
  vterm_free(vt);
  if (!damaged) {
    FUZZ_CHECK(after == before);
    FUZZ_CHECK(cursor.row < 24);
  }
  return 0;
}
