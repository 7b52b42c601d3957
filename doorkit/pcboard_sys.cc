// PCBOARD.SYS: a binary record of space-padded strings, ASCII booleans and
// little-endian 16-bit integers; PCBoard 12 keeps its times as Microsoft
// Binary Format reals.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "doorkit/drop_files.h"
#include "doorkit/number_text.h"

namespace zorb {

namespace {

std::string Field(const std::string& bytes, size_t offset, size_t length) {
  if (offset >= bytes.size()) return "";
  return std::string(TrimFieldEnd(std::string_view(bytes).substr(offset, length)));
}

int Int16(const std::string& bytes, size_t offset) {
  if (offset + 2 > bytes.size()) return 0;
  auto lo = static_cast<unsigned char>(bytes[offset]);
  auto hi = static_cast<unsigned char>(bytes[offset + 1]);
  return static_cast<int16_t>(lo | (hi << 8));
}

// A 4-byte MBF single: three mantissa bytes (sign in the top bit of the
// third) and a biased exponent; 0 exponent is zero.
double MbfSingle(const std::string& bytes, size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[offset + i]); };
  if (b(3) == 0) return 0;
  long mantissa = b(0) | (b(1) << 8) | ((b(2) | 0x80) << 16);
  double value = std::ldexp(static_cast<double>(mantissa), b(3) - 152);
  return (b(2) & 0x80) ? -value : value;
}

}  // namespace

CallerData ReadPcboard14(const std::string& bytes) {
  CallerData c;
  std::string graphics = Field(bytes, 11, 1);
  c.graphics = graphics == "N" || graphics == "7" ? 0 : 1;
  c.lockedSpeed = LeadingIntegerOr0(Field(bytes, 13, 5));
  std::string connect = Field(bytes, 18, 5);
  c.localMarked = connect == "Local" || connect == "LOCAL";
  c.speed = LeadingIntegerOr0(connect);
  std::string full = Field(bytes, 84, 25);
  SplitFullName(full.empty() ? Field(bytes, 25, 15) : full, c);
  c.minutes = Int16(bytes, 109);
  if (c.minutes < 0) c.minutes = 0;
  c.minutesGiven = bytes.size() >= 111;
  c.port = PortNumber(Field(bytes, 125, 1));
  return c;
}

CallerData ReadPcboard12(const std::string& bytes) {
  CallerData c;
  std::string speed = Field(bytes, 10, 4);
  c.localMarked = speed == "Loca" || speed == "LOCA";
  c.speed = LeadingIntegerOr0(speed);
  SplitFullName(Field(bytes, 14, 25), c);
  c.graphics = Field(bytes, 56, 2) == "-1" ? 1 : 0;
  // Time left: allowed less the time between logon and entering the door.
  double logon = MbfSingle(bytes, 72), allowed = MbfSingle(bytes, 76), door = MbfSingle(bytes, 80);
  double left = allowed - (door - logon);
  // Held to the most a minute count can hold: a damaged file's times can be
  // anything up to 2^127 seconds. A file cut before the last of the three
  // gives no time.
  c.minutesGiven = bytes.size() >= 84;
  c.minutes = left > 0 && c.minutesGiven ? static_cast<int>(std::min(left / 60, 32767.0)) : 0;
  // PCBoard 12 names no port: the control file's COMPORT stands.
  c.port = -1;
  return c;
}

}  // namespace zorb
