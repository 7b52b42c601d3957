#include "terminal/console_vt.h"

#include <algorithm>
#include <vector>

#include "terminal/console_attribute.h"

namespace zorb {

namespace {

// One write's working copy of the screen's cursor and attribute, put back
// on the console when the write ends.
struct Pen {
  ConsoleCells& cells;
  ConsoleVtState& state;
  ConsoleView view;
  std::string run;  // characters waiting to be put at (runX, view.y)
  int runX = 0;
  unsigned long error = 0;
};

bool InRegion(const ConsoleVtState& state) { return state.bottom >= 0; }

void Flush(Pen& pen) {
  if (pen.run.empty()) return;
  pen.cells.PutCells(pen.runX, pen.view.y, pen.run, pen.view.attribute);
  pen.run.clear();
}

void Sync(Pen& pen) {
  Flush(pen);
  pen.state.wrapPending = pen.view.x >= pen.view.width;
  pen.state.wrapY = pen.view.y;
  pen.cells.SetCursor(std::min(pen.view.x, pen.view.width - 1), pen.view.y);
  pen.cells.SetAttribute(pen.view.attribute);
}

// Down one row: at the region's bottom the region scrolls; on the screen's
// last row the cursor stays.
void LineFeed(Pen& pen) {
  Flush(pen);
  if (pen.view.y == pen.state.bottom) {
    pen.cells.ScrollUp(pen.state.top, pen.state.bottom, pen.view.attribute);
  } else if (pen.view.y < pen.view.height - 1) {
    ++pen.view.y;
  }
}

// One character (its UTF-8 bytes) at the cursor. A character after the last
// column wraps first, as a VT terminal defers the wrap.
void PutCharacter(Pen& pen, std::string_view character) {
  if (pen.view.x >= pen.view.width) {
    LineFeed(pen);
    pen.view.x = 0;
  }
  if (pen.run.empty()) pen.runX = pen.view.x;
  pen.run += character;
  ++pen.view.x;
}

// Text through the console's own output, outside a region.
void WriteNative(Pen& pen, std::string_view text) {
  Sync(pen);
  unsigned long error = pen.cells.WriteText(text);
  if (error != 0 && pen.error == 0) pen.error = error;
  ConsoleView now = pen.cells.View();
  pen.view.x = now.x;
  pen.view.y = now.y;
}

void Control(Pen& pen, char c) {
  switch (c) {
    case '\r':
      Flush(pen);
      pen.view.x = 0;
      break;
    case '\n':
      LineFeed(pen);
      break;
    case '\b':
      Flush(pen);
      if (pen.view.x > 0) pen.view.x = std::min(pen.view.x, pen.view.width) - 1;
      break;
    case '\t':
      Flush(pen);
      pen.view.x = std::min(pen.view.width - 1, (pen.view.x / 8 + 1) * 8);
      break;
    case '\a':
      WriteNative(pen, "\a");  // the console's own bell
      break;
    default:
      break;
  }
}

// The parameter at `index`, `fallback` when absent or 0.
int Param(const std::vector<int>& values, size_t index, int fallback) {
  return index < values.size() && values[index] > 0 ? values[index] : fallback;
}

void Save(Pen& pen) {
  pen.state.saved = true;
  pen.state.savedX = std::min(pen.view.x, pen.view.width - 1);
  pen.state.savedY = pen.view.y;
  pen.state.savedAttribute = pen.view.attribute;
}

void Restore(Pen& pen) {
  if (!pen.state.saved) {
    pen.view.x = 0;
    pen.view.y = 0;
    return;
  }
  pen.view.x = pen.state.savedX;
  pen.view.y = std::min(pen.state.savedY, pen.view.height - 1);
  pen.view.attribute = pen.state.savedAttribute;
}

void Erase(Pen& pen, int fromX, int fromY, int toX, int toY) {
  int width = pen.view.width;
  int count = (toY * width + toX) - (fromY * width + fromX) + 1;
  if (count > 0) pen.cells.Blank(fromX, fromY, count, pen.view.attribute);
}

void Sequence(Pen& pen, char final) {
  Flush(pen);
  ConsoleVtState& state = pen.state;
  ConsoleView& v = pen.view;
  bool isPrivate = !state.seq.empty() && state.seq[0] == '?';
  std::vector<int> p = CsiParameters(state.seq);
  int x = std::min(v.x, v.width - 1);
  if (isPrivate) {
    if (p[0] == 25 && (final == 'h' || final == 'l')) pen.cells.ShowCursor(final == 'h');
    return;
  }
  switch (final) {
    case 'H':
    case 'f':
      v.y = std::clamp(Param(p, 0, 1), 1, v.height) - 1;
      v.x = std::clamp(Param(p, 1, 1), 1, v.width) - 1;
      break;
    case 'A':
      v.y = std::max(0, v.y - Param(p, 0, 1));
      v.x = x;
      break;
    case 'B':
      v.y = std::min(v.height - 1, v.y + Param(p, 0, 1));
      v.x = x;
      break;
    case 'C':
      v.x = std::min(v.width - 1, x + Param(p, 0, 1));
      break;
    case 'D':
      v.x = std::max(0, x - Param(p, 0, 1));
      break;
    case 'J':
      if (p[0] == 0) Erase(pen, x, v.y, v.width - 1, v.height - 1);
      if (p[0] == 1) Erase(pen, 0, 0, x, v.y);
      if (p[0] == 2) Erase(pen, 0, 0, v.width - 1, v.height - 1);
      break;
    case 'K':
      if (p[0] == 0) Erase(pen, x, v.y, v.width - 1, v.y);
      if (p[0] == 1) Erase(pen, 0, v.y, x, v.y);
      if (p[0] == 2) Erase(pen, 0, v.y, v.width - 1, v.y);
      break;
    case 'm':
      v.attribute = ConsoleAttributeAfterSgr(v.attribute, state.seq);
      break;
    case 'r': {
      int top = Param(p, 0, 1) - 1;
      int bottom = Param(p, 1, v.height) - 1;
      if (state.seq.empty() || (top == 0 && bottom >= v.height - 1)) {
        state.top = 0;
        state.bottom = -1;  // the whole screen: the console's own scrolling
      } else if (top < bottom && bottom < v.height) {
        state.top = top;
        state.bottom = bottom;
      } else {
        break;
      }
      v.x = 0;
      v.y = 0;
      break;
    }
    case 's':
      Save(pen);
      break;
    case 'u':
      Restore(pen);
      break;
    default:
      break;  // not drawn, and not shown either
  }
}

}  // namespace

unsigned long ConsoleVtWrite(ConsoleVtState& state, ConsoleCells& cells, std::string_view text) {
  Pen pen{cells, state, cells.View(), {}, 0, 0};
  if (state.wrapPending && pen.view.x == pen.view.width - 1 && pen.view.y == state.wrapY)
    pen.view.x = pen.view.width;
  size_t plain = std::string_view::npos;  // start of text for the console's own output
  auto endPlain = [&](size_t at) {
    if (plain != std::string_view::npos) WriteNative(pen, text.substr(plain, at - plain));
    plain = std::string_view::npos;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    unsigned char byte = static_cast<unsigned char>(c);
    if (state.phase == EscapeState::Escape) {
      state.phase = EscapeState::Ground;
      if (c == '[') {
        state.phase = EscapeState::Csi;
        state.seq.clear();
      } else if (c == '7') {
        Flush(pen);
        Save(pen);
      } else if (c == '8') {
        Flush(pen);
        Restore(pen);
      }
      continue;  // any other ESC pair is dropped
    }
    if (state.phase == EscapeState::Csi) {
      if (byte >= 0x40 && byte <= 0x7E) {
        state.phase = EscapeState::Ground;
        Sequence(pen, c);
      } else if (state.seq.size() < 32) {
        state.seq += c;
      }
      continue;
    }
    if (c == '\x1b') {
      endPlain(i);
      state.phase = EscapeState::Escape;
      continue;
    }
    if (!InRegion(state)) {
      if (plain == std::string_view::npos) plain = i;
      continue;
    }
    if (byte < 0x20) {
      Control(pen, c);
      continue;
    }
    // One UTF-8 character: its lead byte and the continuation bytes.
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    PutCharacter(pen, text.substr(i, end - i));
    i = end - 1;
  }
  endPlain(text.size());
  Sync(pen);
  return pen.error;
}

}  // namespace zorb
