/*
 * Lays the status text out in a fixed 80-character string, then wraps it in escape sequences that
 * save the cursor, go to row 25 and restore it.
 */
#include "doorkit/status_line.h"

#include "terminal/sgr_color.h"

namespace zorb {

namespace {

constexpr size_t kWidth = 80;

// Text past the end of `line` is dropped, so the line never grows.
void Place(std::string& line, size_t column, const std::string& text) {
  for (size_t i = 0; i < text.size() && column + i < line.size(); ++i) line[column + i] = text[i];
}

}  // namespace

std::string StatusLineText(const StatusLineInfo& info) {
  std::string line(kWidth, ' ');
  std::string left = info.userName + " " + info.lastName;
  while (!left.empty() && left.back() == ' ') left.pop_back();
  // A negative time shows as 0:00; 125 seconds gives 2:05.
  long left_s = info.secondsLeft < 0 ? 0 : info.secondsLeft;
  std::string seconds = std::to_string(left_s % 60);
  if (seconds.size() < 2) seconds = "0" + seconds;
  std::string right = "Time Left: " + std::to_string(left_s / 60) + ":" + seconds;
  std::string middle = info.programName + " - Node " + std::to_string(info.nodeNumber);
  // "Time Left: 2:05" has 15 characters, so it starts at index 64 and leaves index 79 blank.
  size_t rightStart = kWidth - 1 - right.size();
  if (left.size() > 38) left.resize(38);
  size_t leftEnd = 1 + left.size();
  size_t middleStart = middle.size() >= kWidth ? 0 : (kWidth - middle.size()) / 2;
  // Keep a blank on each side of the middle; cut it where the others are.
  if (middleStart < leftEnd + 1) middleStart = leftEnd + 1;
  // Comparing first keeps the unsigned subtraction from wrapping; with starts at 40 and 64, the
  // middle gets 23 characters.
  size_t room = rightStart > middleStart + 1 ? rightStart - 1 - middleStart : 0;
  if (middle.size() > room) middle.resize(room);
  Place(line, 1, left);
  Place(line, middleStart, middle);
  Place(line, rightStart, right);
  return line;
}

LocalView StatusLineView(const std::string& text, int fore, int back, bool color) {
  LocalView view;
  std::string start = "\0337\x1b[25;1H";
  start += color ? SgrAbsolute(fore & 15, back & 7) : std::string("\x1b[0;7m");
  view.pieces.push_back({false, start});
  view.pieces.push_back({true, text});
  // The rest of the row is erased before ESC 8 brings the old colours back.
  view.pieces.push_back({false, "\x1b[K\0338"});
  return view;
}

std::string StatusLineEraseBytes() { return "\0337\x1b[25;1H\x1b[0m\x1b[2K\0338"; }

}  // namespace zorb
