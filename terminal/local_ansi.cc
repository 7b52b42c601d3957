#include "terminal/local_ansi.h"

namespace zorb {

const char kOpenWindow[] = "\x1b[0m\x1b[1;24r";
const char kClearWindow[] = "\x1b[24;999H\x1b[1J\x1b[H";

namespace {

constexpr size_t kLongestSequence = 40;
constexpr int kWindowRows = 24;
const char kEscGlyph[] = "\xe2\x86\x90";  // CP437 27 on a UTF-8 terminal

void Characters(LocalView& view, char c) {
  if (view.pieces.empty() || !view.pieces.back().characters) view.pieces.push_back({true, ""});
  view.pieces.back().bytes += c;
}

void Raw(LocalView& view, std::string_view bytes) {
  if (view.pieces.empty() || view.pieces.back().characters) view.pieces.push_back({false, ""});
  view.pieces.back().bytes += bytes;
}

// The first number of a parameter list, `fallback` when it is absent.
int FirstParameter(std::string_view params, int fallback) {
  if (params.empty() || params[0] == ';') return fallback;
  int n = 0;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 9999) n = 9999;
  }
  return n;
}

// True for the parameters of a plain sequence: digits and ";" only, at most
// 16 numbers of at most three digits (terminals keep no more; some break on
// more).
bool PlainParameters(std::string_view params) {
  int numbers = 1, digits = 0;
  for (char c : params) {
    if (c == ';') {
      ++numbers;
      digits = 0;
    } else if (c < '0' || c > '9' || ++digits > 3) {
      return false;
    }
  }
  return numbers <= 16;
}

// A complete ESC [ sequence: `params` between "[" and `final`. What goes to
// the local terminal is rebuilt from what was understood (or, for colours,
// passed only when plain), never copied from the text as it stands, so that
// no terminal's own quirks with odd parameters can be reached from a module's
// display line.
void Sequence(LocalAnsiState& state, DoorAttr& attr, std::string_view params, char final,
              bool color, LocalView& view) {
  switch (final) {
    case 'm':
      ApplySgrParameters(attr, params);
      if (!color) return;
      // Anything but a plain colour sequence is shown as the colour it gave.
      Raw(view, PlainParameters(params)
                    ? "\x1b[" + std::string(params) + "m"
                    : SgrAbsolute(attr.fore | (attr.blink ? 16 : 0), attr.back));
      return;
    case 'J': {
      int part = FirstParameter(params, 0);
      if (part == 2) {
        Raw(view, kClearWindow);  // the player's ESC [2J also homes the cursor
      } else if (part == 0 || part == 1) {
        Raw(view, part == 0 ? "\x1b[J" : "\x1b[1J");
        // Erasing to the end of the screen takes the status line with it; a
        // later sequence in the same text must not clear the flag.
        if (part == 0) view.statusDamaged = true;
      }
      return;
    }
    case 'H':
    case 'f': {
      int row = FirstParameter(params, 1);
      size_t semi = params.find(';');
      int col = semi == std::string_view::npos ? 1 : FirstParameter(params.substr(semi + 1), 1);
      if (row > kWindowRows) row = kWindowRows;
      if (row < 1) row = 1;
      if (col < 1) col = 1;
      Raw(view, "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H");
      return;
    }
    case 'A':
    case 'B':
    case 'C':
    case 'D': {
      int count = FirstParameter(params, 1);
      if (count < 1) count = 1;
      Raw(view, "\x1b[" + std::to_string(count) + final);
      return;
    }
    case 'K': {
      int part = FirstParameter(params, 0);
      if (part >= 0 && part <= 2)
        Raw(view, part == 0 ? "\x1b[K" : "\x1b[" + std::to_string(part) + "K");
      return;
    }
    case 's':
      Raw(view, "\0337");
      state.cursorSaved = true;
      return;
    case 'u':
      Raw(view, "\0338");
      state.cursorSaved = false;
      return;
    default:
      return;  // anything else could break the window: not shown
  }
}

}  // namespace

void ViewDoorText(LocalAnsiState& state, DoorAttr& attr, std::string_view text, bool ansi,
                  bool color, LocalView& view) {
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (state.phase == EscapeState::Ground) {
      if (u == 27) {
        state.phase = EscapeState::Escape;
        state.seq.clear();
        if (!ansi) Raw(view, kEscGlyph);
      } else if (ansi && (u == 7 || u == 8 || u == 9 || u == 10 || u == 13)) {
        Raw(view, std::string_view(&c, 1));
      } else {
        Characters(view, c);
      }
      continue;
    }
    if (!ansi) {
      if (u == 27) {
        Raw(view, kEscGlyph);  // shown, never obeyed
      } else {
        Characters(view, c);
      }
    }
    if (u == 27) {
      // A new sequence begins, as on a terminal; the unfinished one is
      // dropped, so an ESC can never reach the screen inside one passed on.
      state.phase = EscapeState::Escape;
      state.seq.clear();
      continue;
    }
    if (state.phase == EscapeState::Escape) {
      if (c == '[') {
        state.phase = EscapeState::Csi;
      } else {
        if (ansi && (c == '7' || c == '8')) {
          Raw(view, std::string("\x1b") + c);
          state.cursorSaved = c == '7';
        }
        state.phase = EscapeState::Ground;
      }
      continue;
    }
    if (u >= 0x40 && u <= 0x7E) {
      state.phase = EscapeState::Ground;
      LocalView ignored;
      Sequence(state, attr, state.seq, c, color, ansi ? view : ignored);
    } else if (state.seq.size() >= kLongestSequence || u < 0x20 || u > 0x7E) {
      // A runaway sequence, or a byte no sequence holds (a control or a PC
      // character): dropped, so that what is passed on is only ever
      // parameters and a final byte.
      state.phase = EscapeState::Ground;
    } else {
      state.seq += c;
    }
  }
}

}  // namespace zorb
