/*
 * Turns the text of a drop file into a CallerData, with one reader for each layout. ReadDropFile
 * picks the reader by board type and splits text content into lines first; ReadDoor32Sys is called
 * on its own and reports faults instead of falling back to defaults. The readers name lines by
 * their number from 1, and the helpers give an empty text or 0 for an absent line, so a short file
 * needs no length checks. Numbers are held to a range before they are narrowed, since a speed or
 * port wrapped to 0 would make CallerIsLocal see a local logon.
 */
#include "doorkit/drop_files.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>

#include "doorkit/number_text.h"
#include "dos/upper_case.h"
#include "platform/dos_files.h"

namespace zorb {

namespace {

// Line `n` (from 1), its end trimmed; empty beyond the file's end.
std::string Line(const std::vector<std::string>& lines, size_t n) {
  // The test for 0 is needed because n is unsigned: n - 1 would wrap to a huge index.
  if (n == 0 || n > lines.size()) return "";
  return std::string(TrimFieldEnd(lines[n - 1]));
}

// An absent line and a line holding 0 look the same here; TakeMinutes, which must tell them apart,
// uses LeadingInteger instead.
long Number(const std::vector<std::string>& lines, size_t n) {
  return LeadingIntegerOr0(Line(lines, n));
}

// A speed field: bits per second, held to 32 bits.
long Speed(const std::vector<std::string>& lines, size_t n) {
  // The range starts at 0, so a negative speed becomes 0 and counts as local.
  return Saturate(Number(lines, n), kSpeedRange);
}

// A graphics-mode field, held to 16 bits.
int Graphics(const std::vector<std::string>& lines, size_t n) {
  return static_cast<int>(Saturate(Number(lines, n), kSigned16Range));
}

bool IsTrue(const std::string& text) { return UpperCase(TrimSpaces(text)) == "TRUE"; }
// Only the first letter counts, so "Y" and "yes" both pass; IsTrue wants the whole word.
bool IsYes(const std::string& text) {
  std::string u = UpperCase(TrimSpaces(text));
  return !u.empty() && u[0] == 'Y';
}

int Minutes(long value) { return static_cast<int>(Saturate(value, kSigned16Range)); }

// The minutes of line `n` (a count of seconds there when `inSeconds`); a
// line that holds no number gives none, and the player's time is then not
// known.
void TakeMinutes(CallerData& c, const std::vector<std::string>& lines, size_t n,
                 bool inSeconds = false) {
  // The division comes before the range is applied: 36000 seconds give 600 minutes, where holding
  // the seconds to 32767 first would give 546.
  std::optional<long> value = LeadingInteger(Line(lines, n));
  c.minutes = Minutes(value.value_or(0) / (inSeconds ? 60 : 1));
  // A line with "0" sets this and an empty line does not, though both leave minutes at 0.
  c.minutesGiven = value.has_value();
}

// The leading integer of a text known to begin with one, in 64 bits on every
// host: a long has 32 bits on Windows, where LeadingInteger would hold a
// handle beyond them at the end of its range, and so let it pass as in range.
long long WideLeadingInteger(std::string_view text) {
  // std::from_chars takes neither leading blanks nor a plus sign, so both are stepped over here.
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  if (text[i] == '+') ++i;
  long long value = 0;
  auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  (void)end;
  // On overflow from_chars leaves value untouched, still 0, which would pass as a valid handle;
  // the sign picks the end of the range instead.
  if (error == std::errc::result_out_of_range) value = text[i] == '-' ? LLONG_MIN : LLONG_MAX;
  return value;
}

}  // namespace

// One of the three is enough. A port of -1, meaning none is named, does not make the caller local.
bool CallerIsLocal(const CallerData& caller) {
  return caller.localMarked || caller.port == 0 || caller.speed == 0;
}

// Everything after the first blank is the last name: "Jane Q Player" gives "Jane" and "Q Player".
// A name of one word clears the last name, so nothing stays from an earlier use of the same
// record.
void SplitFullName(const std::string& full, CallerData& caller) {
  std::string_view name = TrimSpaces(full);
  size_t blank = name.find(' ');
  if (blank == std::string_view::npos) {
    caller.firstName = std::string(name);
    caller.lastName.clear();
  } else {
    caller.firstName = std::string(name.substr(0, blank));
    caller.lastName = std::string(TrimSpaces(name.substr(blank + 1)));
  }
}

CallerData ReadInfoNodeFile(const std::vector<std::string>& lines) {
  CallerData c;
  c.graphics = Graphics(lines, 2);
  TakeMinutes(c, lines, 5);
  // The name is not split: "Seth Able" stays whole in firstName.
  c.firstName = std::string(TrimSpaces(Line(lines, 6)));
  c.lastName.clear();
  c.port = PortNumber(Line(lines, 9));
  c.speed = Speed(lines, 10);
  c.lockedSpeed = Speed(lines, 11);
  return c;
}

CallerData ReadDorinfo(const std::vector<std::string>& lines, bool color1) {
  CallerData c;
  c.port = PortNumber(Line(lines, 4));
  c.speed = Speed(lines, 5);
  c.firstName = std::string(TrimSpaces(Line(lines, 7)));
  c.lastName = std::string(TrimSpaces(Line(lines, 8)));
  // Held to a sane range first, so that COLOR1's step up cannot overflow.
  c.graphics = static_cast<int>(std::clamp(Number(lines, 10), -1000L, 1000L)) + (color1 ? 1 : 0);
  TakeMinutes(c, lines, 12);
  return c;
}

CallerData ReadDoorSys(const std::vector<std::string>& lines) {
  CallerData c;
  c.port = PortNumber(Line(lines, 1));
  c.speed = Speed(lines, 2);
  // Line 5 is the locked rate, or in the 31-line form a Y/N "locked at 19200".
  std::string locked = Line(lines, 5);
  // A number is tried first, so "38400" is taken as the rate and "Y" means 19200; with other text
  // lockedSpeed keeps its default.
  if (auto n = LeadingInteger(locked))
    c.lockedSpeed = Saturate(*n, kSpeedRange);
  else if (IsYes(locked))
    c.lockedSpeed = 19200;
  SplitFullName(Line(lines, 10), c);
  TakeMinutes(c, lines, 19);
  std::string graphics = UpperCase(Line(lines, 20));
  c.graphics = graphics == "NG" || graphics == "7E" ? 0 : 1;
  return c;
}

CallerData ReadChainTxt(const std::vector<std::string>& lines) {
  CallerData c;
  std::string real = Line(lines, 3);
  SplitFullName(real.empty() ? Line(lines, 2) : real, c);
  c.graphics = Graphics(lines, 14);
  // This line counts seconds: "3600.00" is read as 3600 and gives 60 minutes.
  TakeMinutes(c, lines, 16, true);
  auto speedOrKb = [](const std::string& text) {
    return LeadingInteger(text).has_value() || UpperCase(text) == "KB";
  };
  // Layout A has the speed on line 20; layout B one line further down.
  size_t speedLine = !speedOrKb(Line(lines, 20)) && speedOrKb(Line(lines, 21)) ? 21 : 20;
  std::string speed = Line(lines, speedLine);
  c.localMarked = UpperCase(speed) == "KB" || Line(lines, 15) == "0";
  c.speed = Speed(lines, speedLine);
  c.port = PortNumber(Line(lines, speedLine + 1));
  if (lines.size() >= 31 && speedLine == 20) c.lockedSpeed = Speed(lines, 31);
  return c;
}

CallerData ReadPhoenixInfo(const std::vector<std::string>& lines) {
  CallerData c;
  SplitFullName(Line(lines, 1), c);
  c.speed = Speed(lines, 2);
  c.port = PortNumber(Line(lines, 3));
  c.localMarked = IsTrue(Line(lines, 5));
  TakeMinutes(c, lines, 7);
  c.graphics = IsTrue(Line(lines, 8)) ? 1 : 0;
  return c;
}

CallerData ReadCallinfo(const std::vector<std::string>& lines) {
  CallerData c;
  SplitFullName(Line(lines, 1), c);
  static const long kSpeeds[] = {2400, 300, 1200, 9600, 19200, 0, 38400};
  long code = Number(lines, 2);
  c.localMarked = code == 5 || UpperCase(Line(lines, 28)) == "LOCAL";
  c.speed = code >= 0 && code <= 6 ? kSpeeds[code] : Speed(lines, 31);
  TakeMinutes(c, lines, 5);
  c.graphics = UpperCase(Line(lines, 6)) == "MONO" ? 0 : 1;
  c.port = PortNumber(Line(lines, 29));
  c.lockedSpeed = Speed(lines, 31);
  return c;
}

CallerData ReadSfdoors(const std::vector<std::string>& lines) {
  CallerData c;
  SplitFullName(Line(lines, 2), c);
  c.speed = Speed(lines, 5);
  c.port = PortNumber(Line(lines, 6));
  TakeMinutes(c, lines, 7);
  c.graphics = IsTrue(Line(lines, 10)) ? 1 : 0;
  c.lockedSpeed = Speed(lines, 20);
  return c;
}

CallerData ReadJumper(const std::vector<std::string>& lines) {
  CallerData c;
  std::string first = Line(lines, 5);
  if (!first.empty()) {
    c.firstName = std::string(TrimSpaces(first));
    c.lastName = std::string(TrimSpaces(Line(lines, 6)));
  } else {
    SplitFullName(Line(lines, 3), c);
  }
  TakeMinutes(c, lines, 8);
  c.port = PortNumber(Line(lines, 9));
  c.speed = Speed(lines, 10);
  c.graphics = IsTrue(Line(lines, 16)) ? 1 : 0;
  return c;
}

CallerData ReadTribbs(const std::vector<std::string>& lines) {
  CallerData c;
  SplitFullName(Line(lines, 2), c);
  c.graphics = IsYes(Line(lines, 6)) ? 1 : 0;
  TakeMinutes(c, lines, 7);
  c.port = PortNumber(Line(lines, 12));
  c.speed = Speed(lines, 13);
  c.lockedSpeed = Speed(lines, 14);
  return c;
}

Door32Sys ReadDoor32Sys(const std::string& content) {
  constexpr size_t kLines = 11;
  constexpr size_t kMaxLine = 255;
  Door32Sys d;
  std::vector<std::string> lines = SplitTextLines(content);
  for (size_t n = 1; n <= kLines; ++n) {
    if (n > lines.size()) {
      d.fault = "line " + std::to_string(n) + " is missing";
      return d;
    }
    if (lines[n - 1].size() > kMaxLine) {
      d.fault = "line " + std::to_string(n) + " is too long";
      return d;
    }
  }
  // Indexed by line number, so slot 0 stays unused.
  long numbers[kLines + 1] = {};
  for (size_t n : {1, 2, 3, 9, 10, 11}) {
    auto value = LeadingInteger(Line(lines, n));
    if (!value) {
      d.fault = "line " + std::to_string(n) + " is not a number";
      return d;
    }
    numbers[n] = *value;
  }
  // Tested while still a long, so that narrowing cannot turn a large value into a valid comm type.
  if (numbers[1] < 0 || numbers[1] > 2) {
    d.fault = "comm type " + std::to_string(numbers[1]) + " is not 0, 1 or 2";
    return d;
  }
  d.comm = static_cast<int>(numbers[1]);
  d.handle = WideLeadingInteger(Line(lines, 2));
  CallerData& c = d.caller;
  c.speed = Saturate(numbers[3], kSpeedRange);
  SplitFullName(Line(lines, 6), c);
  c.alias = std::string(TrimSpaces(Line(lines, 7)));
  c.minutes = Minutes(numbers[9]);
  c.minutesGiven = true;
  c.graphics = numbers[10] == 0 ? 0 : 1;
  c.node = static_cast<int>(std::clamp(numbers[11], 0L, 255L));
  // A serial handle past an int is out of range (Door32HandleFault); cut to
  // an int it could wrap to port 0 and make the caller a local logon.
  const bool handleFitsInt = d.handle >= INT_MIN && d.handle <= INT_MAX;
  // A socket has no port number, so it gets 1, which keeps CallerIsLocal from seeing port 0; a
  // serial handle that does not fit gets 1 for the same reason.
  c.port = d.comm == 1 ? (handleFitsInt ? static_cast<int>(d.handle) : 1) : d.comm == 2 ? 1 : 0;
  c.localMarked = d.comm == 0;
  return d;
}

std::string Door32HandleFault(const Door32Sys& d) {
  // Comm type 0 passes with whatever handle it has, since it does not use one.
  if (d.comm == 0 || (d.handle >= 0 && d.handle <= 0x7FFFFFFF)) return "";
  return std::string(d.comm == 2 ? "socket handle " : "port ") + std::to_string(d.handle) +
         " is out of range";
}

bool DropFileIsBinary(BbsType type) {
  return type == BbsType::Pcb12 || type == BbsType::Pcb14 || type == BbsType::Pcb15;
}

CallerData ReadDropFile(BbsType type, const std::string& content, bool color1) {
  // Binary types leave before SplitTextLines, which would treat bytes of the record as line ends.
  if (type == BbsType::Pcb12) return ReadPcboard12(content);
  if (type == BbsType::Pcb14 || type == BbsType::Pcb15) return ReadPcboard14(content);
  std::vector<std::string> lines = SplitTextLines(content);
  switch (type) {
    // Both types share one layout, and this is the only reader that uses color1.
    case BbsType::Quick:
    case BbsType::Rbbs:
      return ReadDorinfo(lines, color1);
    case BbsType::Wwiv:
      return ReadChainTxt(lines);
    case BbsType::Phoenix:
      return ReadPhoenixInfo(lines);
    case BbsType::Callinfo:
      return ReadCallinfo(lines);
    case BbsType::Wc30:
    case BbsType::DoorSys:
      return ReadDoorSys(lines);
    case BbsType::Spitfire:
      return ReadSfdoors(lines);
    case BbsType::TwoAm:
      return ReadJumper(lines);
    case BbsType::TriBbs:
      return ReadTribbs(lines);
    default:
      return CallerData{};
  }
}

}  // namespace zorb
