/*
 * Builds the Other Places menu and the files a node's door reads. ReadOtherPlaces pairs the lines
 * of the list into commands and display names, LordMenuText lays them out with backtick colour
 * codes, and RenderLordColors turns such codes into ANSI sequences. InsertNode fills the node
 * number into a command. NodeControlLines and NodeInfoLines describe the same connection, where an
 * empty device means local play, and ComDeviceOf reads the device back out of control lines.
 */
#include "tools/parts/lord_menu.h"

#include "dos/upper_case.h"
#include "terminal/ansi_color.h"

namespace zorb {

namespace {

// The PC colour of a backtick code, or -1.
int CodeColor(char code) {
  // The position gives the colour: "1" is 1, "0" at index 9 is 10 and "%" at index 14 is 15.
  static const std::string_view kCodes = "1234567890!@#$%";
  size_t at = kCodes.find(code);
  return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

std::string Sgr(int pcColor) {
  // The leading 0 resets first, so the bold of an earlier bright colour does not carry over to a
  // dark one.
  std::string out = "\x1b[0;";
  if (pcColor >= 8) out += "1;";
  return out + std::to_string(30 + AnsiColorNumber(pcColor)) + "m";
}

}  // namespace

std::vector<OtherPlace> ReadOtherPlaces(const std::vector<std::string>& lines) {
  std::vector<std::string> entryLines;
  bool afterComment = false;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == ';') {
      afterComment = true;
      continue;
    }
    // Blank lines right after a comment are dropped, however many; elsewhere a blank line is kept
    // and takes its place in a pair.
    if (line.empty() && afterComment) continue;
    afterComment = false;
    entryLines.push_back(line);
  }
  std::vector<OtherPlace> places;
  // Two lines make one place, so a stray or missing line shifts the pairs after it. A last command
  // without a partner gets an empty display name.
  for (size_t i = 0; i < entryLines.size(); i += 2) {
    OtherPlace place;
    place.command = entryLines[i];
    if (i + 1 < entryLines.size()) place.display = entryLines[i + 1];
    places.push_back(place);
  }
  return places;
}

std::string RenderLordColors(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '`') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size()) {
      int color = CodeColor(text[i + 1]);
      if (color > 0) out += Sgr(color);
      // The character after the backtick is skipped even when it is no colour code, so "a`zb"
      // gives "ab". A backtick at the very end vanishes as well.
      ++i;
    }
  }
  return out;
}

std::string LordMenuText(const std::vector<OtherPlace>& places, int node, const std::string& name) {
  std::string text = "`%  Other Places`2 - `0Node " + std::to_string(node) + "\r\n";
  text += "`2-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\r\n";
  // LORD's menu takes single keys, so it offers nine places at most.
  for (size_t i = 0; i < places.size() && i < 9; ++i) {
    // The display name goes in as it stands, so backtick codes inside it colour the menu too.
    text += "  `2(`0" + std::to_string(i + 1) + "`2) `2" + places[i].display + "\r\n";
  }
  text += "  `2(`0Q`2) `2Return to the town square\r\n";
  text += "\r\n";
  text += "  `2Your choice, `0" + name + "`2? [`0Q`2]: ";
  return text;
}

std::string InsertNode(std::string_view command, int node) {
  std::string out;
  for (char c : command) {
    // Each "*" is replaced, so for node 3 "GAME.BAT *" becomes "GAME.BAT 3".
    if (c == '*') {
      out += std::to_string(node);
    } else {
      out += c;
    }
  }
  return out;
}

std::string PlayerName(int node) { return "Player " + std::to_string(node); }

std::vector<std::string> NodeControlLines(int node, const NodeLine& line) {
  std::vector<std::string> lines{
      "; Door control file of LORD node " + std::to_string(node),
      "BBSNAME The ZORB Demo BBS",
      "SYSOPFIRST Demo",
      "SYSOPLAST Sysop",
      "STATUS ON",
  };
  if (line.device.empty()) {
    lines.push_back("BBSTYPE LOCAL");
    lines.push_back("COMPORT 0");
  } else {
    lines.push_back("BBSTYPE DOORSYS");
    lines.push_back("COMPORT 1");
    lines.push_back("COMDEVICE " + line.device);
  }
  return lines;
}

std::vector<std::string> NodeInfoLines(int node, const NodeLine& line) {
  bool local = line.device.empty();
  // A line's position is its meaning here, so none may be added, dropped or moved.
  return {
      std::to_string(node),   // 1 the player's number
      "1",                    // 2 graphics mode: ANSI
      "1",                    // 3
      "0",                    // 4
      "60",                   // 5 minutes left
      PlayerName(node),       // 6 the name for the door kit
      PlayerName(node),       // 7 the name on the status line
      "0",                    // 8
      local ? "0" : "1",      // 9 port
      local ? "0" : "38400",  // 10 connection speed
      "0",                    // 11 locked speed
  };
}

// Takes the value after the COMDEVICE keyword, in any case and after leading spaces. Lines without
// a value are passed over, and a later COMDEVICE line overrides an earlier one. The result is ""
// when there is none, as in the local form of NodeControlLines.
std::string ComDeviceOf(const std::vector<std::string>& controlLines) {
  std::string device;
  for (const std::string& line : controlLines) {
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    size_t end = line.find(' ', start);
    if (end == std::string::npos) continue;
    if (UpperCase(line.substr(start, end - start)) != "COMDEVICE") continue;
    size_t valueStart = line.find_first_not_of(' ', end);
    if (valueStart == std::string::npos) continue;
    // Only trailing spaces are cut, so a value with spaces inside stays whole.
    size_t valueEnd = line.find_last_not_of(' ');
    device = line.substr(valueStart, valueEnd - valueStart + 1);
  }
  return device;
}

}  // namespace zorb
