/*
 * Turns the lines of a control file into settings, and works out which drop file names belong to a
 * BBS type and node. ParseControlFile starts from the defaults and applies the lines in order, so
 * a later value replaces an earlier one. A value is taken either from single words or from the
 * whole rest of the line, and numbers are held within their field's range. Unknown keywords and
 * MAXTIME values below 1 are noted by line number, while a bad STATUS ends the parse at once.
 * Nothing is kept between calls.
 */
#include "doorkit/control_file.h"

#include <optional>
#include <string_view>

#include "doorkit/number_text.h"
#include "dos/upper_case.h"

namespace zorb {

namespace {

constexpr size_t kMaxLine = 255;
constexpr size_t kMaxWord = 80;

// Words separated by space characters only; a tab is part of a word.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    // Spaces at the end of the line leave i equal to start, so no empty word is added.
    if (i > start) words.emplace_back(line.substr(start, std::min(i - start, kMaxWord)));
  }
  return words;
}

// Everything after the first word, spaces trimmed, case kept.
std::string RestOfLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  while (i < line.size() && line[i] != ' ') ++i;
  // After a bare keyword i stands at the end and the rest is empty, so a lone SYSOPFIRST clears
  // the name instead of keeping its default.
  std::string_view rest = TrimSpaces(line.substr(i));
  return std::string(rest.substr(0, kMaxWord));
}

// Compares exactly, so the word must already be in upper case; an empty or unknown word gives
// none.
std::optional<BbsType> BbsTypeNamed(const std::string& word) {
  static const struct {
    const char* name;
    BbsType type;
  } kTypes[] = {
      {"LOCAL", BbsType::Local}, {"QUICK", BbsType::Quick},     {"RBBS", BbsType::Rbbs},
      {"PCB12", BbsType::Pcb12}, {"PCB14", BbsType::Pcb14},     {"PCB15", BbsType::Pcb15},
      {"WWIV", BbsType::Wwiv},   {"PHOENIX", BbsType::Phoenix}, {"CALLINFO", BbsType::Callinfo},
      {"WC30", BbsType::Wc30},   {"DOORSYS", BbsType::DoorSys}, {"SPITFIRE", BbsType::Spitfire},
      {"2AM", BbsType::TwoAm},   {"TRIBBS", BbsType::TriBbs},   {"DOOR32", BbsType::Door32}};
  for (const auto& t : kTypes)
    if (word == t.name) return t.type;
  return std::nullopt;
}

// A numeric value that is not a number leaves the setting as it was; one
// beyond the setting's range holds at its end.
template <typename Number>
void SetNumber(Number& setting, const std::vector<std::string>& words, size_t index,
               FieldRange range) {
  if (index >= words.size()) return;
  // The range is applied to the long before the cast: COMPORT 4294967297 holds at 255, where
  // casting first would leave 1 in a 32-bit int.
  if (auto n = LeadingInteger(words[index])) setting = static_cast<Number>(Saturate(*n, range));
}

}  // namespace

ControlParse ParseControlFile(const std::vector<std::string>& lines) {
  ControlParse parse;
  ControlSettings& s = parse.settings;
  int number = 0;
  for (const std::string& whole : lines) {
    // Counted before any line is skipped, so the noted numbers include comments and blank lines.
    ++number;
    std::string_view line = std::string_view(whole).substr(0, kMaxLine);
    // Looks at the raw line's first two characters only: a ";" after two spaces starts an ordinary
    // word, which ends up as an unknown keyword.
    if (line.empty() || line[0] == ';' || (line.size() > 1 && line[1] == ';')) continue;
    std::vector<std::string> words = SplitWords(line);
    // A line of spaces has no words, and words[0] below needs one.
    if (words.empty()) continue;
    std::string keyword = UpperCase(words[0]);
    std::string second = words.size() > 1 ? UpperCase(words[1]) : std::string();
    if (keyword == "SYSOPFIRST") {
      s.sysopFirst = RestOfLine(line);
    } else if (keyword == "SYSOPLAST") {
      s.sysopLast = RestOfLine(line);
    } else if (keyword == "BBSNAME") {
      s.bbsName = RestOfLine(line);
    } else if (keyword == "BBSTYPE") {
      if (auto type = BbsTypeNamed(second)) {
        s.bbsType = *type;
        if (*type == BbsType::Quick) s.color1 = true;
      }
    } else if (keyword == "STATUS") {
      if (second == "ON") {
        s.statusOn = true;
      } else if (second == "OFF") {
        s.statusOn = false;
      } else {
        // STATUS without a word lands here too, as second is then empty. What earlier lines set
        // stays in the result.
        parse.invalidParameter = true;
        parse.invalidLine = number;
        return parse;
      }
    } else if (keyword == "FOSSIL") {
      s.fossil = true;
    } else if (keyword == "XFOSSIL") {
      s.fossil = true;
      s.xfossil = true;
    } else if (keyword == "LOCKBAUD") {
      SetNumber(s.lockBaud, words, 1, kSpeedRange);
    } else if (keyword.size() == 5 && keyword.compare(0, 4, "PORT") == 0 && keyword[4] >= '1' &&
               keyword[4] <= '4') {
      // The test above admits '1' to '4' only, which gives indexes 0 to 3. "PORT2 2E0 5" sets
      // ports[1] to base 0x2E0, read as hexadecimal, and interrupt 5, read as decimal.
      PortAddress& p = s.ports[keyword[4] - '1'];
      if (auto base = words.size() > 1 ? LeadingHex(words[1]) : std::nullopt)
        p.base = Saturate(*base, kWordRange);
      SetNumber(p.irq, words, 2, kByteRange);
    } else if (keyword == "STATFORE") {
      SetNumber(s.statFore, words, 1, kByteRange);
    } else if (keyword == "STATBACK") {
      SetNumber(s.statBack, words, 1, kByteRange);
    } else if (keyword == "MAXTIME") {
      // Parsed into a local so that a bad value never reaches the setting. It stays 0 for a
      // missing word or a non-number; the second LeadingInteger call tells those, which are passed
      // over, from a real number below 1, which is noted.
      int minutes = 0;
      SetNumber(minutes, words, 1, kSigned16Range);
      if (minutes >= 1) {
        s.maxTime = minutes;
        s.maxTimeSet = true;
      } else if (words.size() > 1 && LeadingInteger(words[1])) {
        parse.badMaxTimeLines.push_back(number);
      }
    } else if (keyword == "COLOR") {
      s.localColor = true;
    } else if (keyword == "MONO") {
      s.localColor = false;
    } else if (keyword == "COLOR1") {
      s.color1 = true;
    } else if (keyword == "COMPORT") {
      SetNumber(s.comPort, words, 1, kByteRange);
    } else if (keyword == "PAUSECODE") {
      s.pauseCode = RestOfLine(line);
    } else if (keyword == "NOTELNET") {
      s.noTelnet = true;
    } else if (keyword == "COMDEVICE") {
      std::string path = RestOfLine(line);
      parse.comDeviceLine = number;
      // Each COMDEVICE line sets all four fields afresh, so nothing of an earlier one survives.
      // STDIO must be the whole rest of the line, while DOOR32 need only be its first word.
      s.comStdio = UpperCase(path) == "STDIO";
      s.comDoor32 = second == "DOOR32";
      s.comDevice = s.comStdio || s.comDoor32 ? std::string() : path;
      s.door32Path.clear();
      // Here path begins with the word that matched DOOR32, so it has the six characters that are
      // cut off.
      if (s.comDoor32) {
        // The words after DOOR32 name the file; spaces inside it are kept.
        std::string_view after = TrimSpaces(std::string_view(path).substr(6));
        s.door32Path = after.empty() ? "door32.sys" : std::string(after);
      }
    } else {
      parse.unknownLines.push_back(number);
    }
  }
  return parse;
}

std::string DropFileName(BbsType type, const std::string& nodeArg) {
  switch (type) {
    case BbsType::Local:
      return "";
    case BbsType::Quick:
    case BbsType::Rbbs:
      // The list always holds at least one name, as front() requires: node 1 gives its own and any
      // other node adds DORINFO1.DEF.
      return DorinfoFileNames(nodeArg).front();
    case BbsType::Pcb12:
    case BbsType::Pcb14:
    case BbsType::Pcb15:
      return "PCBOARD.SYS";
    case BbsType::Wwiv:
      return "CHAIN.TXT";
    case BbsType::Phoenix:
      return "INFO.BBS";
    case BbsType::Callinfo:
      return "CALLINFO.BBS";
    case BbsType::Wc30:
    case BbsType::DoorSys:
      return "DOOR.SYS";
    case BbsType::Spitfire:
      return "SFDOORS.DAT";
    case BbsType::TwoAm:
      return "JUMPER.DAT";
    case BbsType::TriBbs:
      return "TRIBBS.SYS";
    case BbsType::Door32:
      return "DOOR32.SYS";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers that
  // check enum switches can report a type left without a name.
  return "";
}

std::vector<std::string> DorinfoFileNames(const std::string& nodeArg) {
  const long node = LeadingIntegerOr0(nodeArg);
  std::string own;  // the node's characters, in the order looked for
  if (node >= 1 && node <= 9) own = std::string(1, static_cast<char>('0' + node));
  if (node == 10) own = "0A";
  if (node >= 11 && node <= 35) {
    // Node 11 gives 'A' and 'B', node 35 'Y' and 'Z'. At 36 the second letter would pass 'Z', so
    // that node is handled apart.
    own = {static_cast<char>('A' + (node - 11)), static_cast<char>('A' + (node - 10))};
  }
  if (node == 36) own = "Z";
  std::vector<std::string> names;
  for (char c : own) names.push_back(std::string("DORINFO") + c + ".DEF");
  // Node 1 already has this name from its digit; adding it again would list it twice.
  if (node != 1) names.push_back("DORINFO1.DEF");
  return names;
}

}  // namespace zorb
