/*
 * Keeps a DoorAttr in step with a screen's SGR colours in both directions: a wanted colour yields
 * the bytes to send, and parameters found in text update the state. PC and SGR numbers swap red
 * and blue, so AnsiColorNumber converts either way.
 */
#include "terminal/sgr_color.h"

#include <vector>

#include "terminal/ansi_color.h"
#include "terminal/escape_sequence.h"

namespace zorb {

namespace {

std::string Sequence(const std::vector<int>& params) {
  std::string out = "\x1b[";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) out += ';';
    out += std::to_string(params[i]);
  }
  return out + "m";
}

}  // namespace

int PcColorOf(const DoorAttr& attr) { return attr.fore + (attr.blink ? 16 : 0); }

// An empty change leaves `attr` untouched; otherwise 31 is stored as fore 15 with blink.
std::string SgrForColor(DoorAttr& attr, int pcColor) {
  std::string change = AnsiColorChange(PcColorOf(attr), pcColor, attr.back);
  if (!change.empty()) {
    attr.fore = pcColor & 15;
    attr.blink = pcColor >= 16;
  }
  return change;
}

// `fore` may carry 16 for blink. The leading 0 clears old attributes, so 14 on 1 gives 0;1;33;44.
std::string SgrAbsolute(int fore, int back) {
  std::vector<int> params = {0};
  if (fore & 8) params.push_back(1);
  if (fore & 16) params.push_back(5);
  params.push_back(30 + AnsiColorNumber(fore));
  params.push_back(40 + AnsiColorNumber(back));
  return Sequence(params);
}

bool ApplySgrParameter(DoorAttr& attr, int p) {
  if (p == 0) {
    attr = DoorAttr{};
  } else if (p == 1) {
    attr.fore |= 8;
  } else if (p == 22) {
    attr.fore &= 7;
  } else if (p == 5 || p == 6) {
    attr.blink = true;
  } else if (p == 25) {
    attr.blink = false;
  } else if (p >= 30 && p <= 37) {
    // Bit 8 is bold and survives a colour change: 1 then 33 gives 14.
    attr.fore = (attr.fore & 8) | AnsiColorNumber(p - 30);
  } else if (p == 39) {
    attr.fore = (attr.fore & 8) | 7;
  } else if (p >= 40 && p <= 47) {
    attr.back = AnsiColorNumber(p - 40);
  } else if (p == 49) {
    attr.back = 0;
  } else {
    return false;
  }
  return true;
}

void ApplySgrParameters(DoorAttr& attr, std::string_view params) {
  for (int p : CsiParameters(params)) ApplySgrParameter(attr, p);
}

}  // namespace zorb
