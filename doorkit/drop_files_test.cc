#include "doorkit/drop_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "doorkit/number_text.h"
#include "platform/dos_files.h"

namespace zorb {

namespace {

// Overwrites `text` at `offset` in a binary record.
void Put(std::string& record, size_t offset, const std::string& text) {
  // It replaces as many bytes as it writes, so the fields after it keep their offsets as long as
  // the text ends inside the record.
  record.replace(offset, text.size(), text);
}

// Filled by position in the tests, so the order of the members matters: minutes before port, speed
// before locked.
struct Expect {
  std::string first, last;
  int minutes, port;
  long speed, locked;
  int graphics;
  bool local;
};

// Graphics is compared only as zero or not zero, because readers may return higher modes; a test
// that cares about the exact mode checks it itself. The checks are EXPECT, not ASSERT, so one run
// shows every field that differs, labelled by `what`.
void Check(const CallerData& c, const Expect& e, const std::string& what) {
  EXPECT_EQ(c.firstName, e.first) << what;
  EXPECT_EQ(c.lastName, e.last) << what;
  EXPECT_EQ(c.minutes, e.minutes) << what;
  EXPECT_EQ(c.port, e.port) << what;
  EXPECT_EQ(c.speed, e.speed) << what;
  EXPECT_EQ(c.lockedSpeed, e.locked) << what;
  EXPECT_EQ(c.graphics != 0, e.graphics != 0) << what;
  EXPECT_EQ(CallerIsLocal(c), e.local) << what;
}

TEST(DropFilesTest, ReadInfoNodeFileLines) {
  CallerData c = ReadInfoNodeFile({"player1", "1", "x", "x", "45", "Seth Able", "Seth", "x", "2",
                                   "38400", "57600", "more", "more", "more"});
  Check(c, {"Seth Able", "", 45, 2, 38400, 57600, 1, false}, "INFO");
}

TEST(DropFilesTest, ReadInfoNodeFileShortAndLongLines) {
  // Six lines: no port and no speed, so a local logon.
  Check(ReadInfoNodeFile({"p", "0", "", "", "12", "Violet"}), {"Violet", "", 12, 0, 0, 0, 0, true},
        "short file");
  // Long lines do not shift the lines after them; numbers take their digits.
  std::string longName(300, 'V');
  // The port line ends in a blank, which must not spoil the number, and the speed is 2^32 - 1,
  // above the top of the speed range.
  CallerData c = ReadInfoNodeFile({std::string(400, 'x'), "1", "", "", "30 minutes and more",
                                   longName, "", "", "1 ", "4294967295", "0"});
  Check(c, {longName, "", 30, 1, kSpeedRange.high, 0, 1, false}, "long lines");
}

TEST(DropFilesTest, NumbersSaturateAtTheirFieldsRange) {
  // Minutes hold 16 bits, a port number 8, a speed 31 (a 32-bit long on every host): a larger
  // number holds at the field's end instead of wrapping round (a port of 0 would make the caller
  // local, a negative allowance end the run at once).
  const std::string huge = "99999999999999999999";
  // In the DORINFO case the port is 2^32 + 1: cut to 32 bits it would pass as port 1, but 255 is
  // expected. In the negative case minutes stop at -32768 while both speeds stop at 0.
  struct Case {
    const char* name;
    CallerData data;
    int minutes, port;
    long speed, locked;
  } cases[] = {
      {"INFO", ReadInfoNodeFile({"p", huge, "", "", huge, "Al", "Al", "", "300", huge, huge}),
       32767, 255, kSpeedRange.high, kSpeedRange.high},
      {"INFO negative",
       ReadInfoNodeFile({"p", "1", "", "", "-" + huge, "Al", "Al", "", "1", "-" + huge, "-1"}),
       -32768, 1, 0, 0},
      {"DORINFO",
       ReadDorinfo({"B", "S", "O", "COM4294967297", huge, "0", "AL", "", "x", huge, "10", huge},
                   false),
       32767, 255, kSpeedRange.high, 0},
      {"DOOR.SYS",
       ReadDoorSys({"COM" + huge, huge, "8", "3", huge, "Y", "Y",        "Y", "Y",  "Jo",
                    "T",          "5",  "5", "s", "1",  "5", "01/01/94", "1", huge, "GR"}),
       32767, 255, kSpeedRange.high, kSpeedRange.high},
      {"TRIBBS",
       ReadTribbs({"7", "Tom", "pw", "50", "N", "Y", huge, "555", "Town", "01/01/70", "1", "256",
                   huge, huge}),
       32767, 255, kSpeedRange.high, kSpeedRange.high},
  };
  // A number that is too large is still a number, so the file has no fault and the values are held
  // at the end of their ranges.
  const Door32Sys door32 = ReadDoor32Sys(
      JoinTextLines({"2", "7", huge, "B", "1", "Al Able", "Al", "1", huge, "1", "1"}));
  EXPECT_EQ(door32.fault, "");
  EXPECT_EQ(door32.caller.speed, kSpeedRange.high);
  EXPECT_EQ(door32.caller.minutes, 32767);
  for (const Case& c : cases) {
    EXPECT_EQ(c.data.minutes, c.minutes) << c.name;
    EXPECT_EQ(c.data.port, c.port) << c.name;
    EXPECT_EQ(c.data.speed, c.speed) << c.name;
    EXPECT_EQ(c.data.lockedSpeed, c.locked) << c.name;
    EXPECT_GE(c.data.graphics, 0) << c.name;  // a huge graphics mode is still colour
  }
}

TEST(DropFilesTest, ReadDorinfo) {
  std::vector<std::string> lines = {"Dragon BBS", "Mary", "Sysop", "COM2",    "19200 BAUD-R,N,8,1",
                                    "0",          "JOHN", "DOE",   "Nowhere", "1",
                                    "30",         "25",   "-1"};
  Check(ReadDorinfo(lines, false), {"JOHN", "DOE", 25, 2, 19200, 0, 1, false}, "DORINFO");
  // The field holds 1, and color1 makes it 2; Check could not tell the two apart.
  EXPECT_EQ(ReadDorinfo(lines, true).graphics, 2);
  // The speed is still 19200, so port 0 alone has to make the caller local.
  lines[3] = "COM0";
  EXPECT_TRUE(CallerIsLocal(ReadDorinfo(lines, false)));
}

TEST(DropFilesTest, ReadDoorSysLongAndShort) {
  std::vector<std::string> lines = {
      "COM1:",    "14400",         "8",    "3",   "38400", "Y",      "Y",   "Y",
      "Y",        "Jane Q Player", "Town", "555", "555",   "secret", "100", "5",
      "01/01/94", "1800",          "30",   "GR",  "24",    "N"};
  Check(ReadDoorSys(lines), {"Jane", "Q Player", 30, 1, 14400, 38400, 1, false}, "DOOR.SYS");
  lines[4] = "Y";     // the 31-line form: locked at 19200
  lines[0] = "COM2";  // WWIV writes no colon
  lines[19] = "NG";
  Check(ReadDoorSys(lines), {"Jane", "Q Player", 30, 2, 14400, 19200, 0, false}, "DOOR.SYS short");
  lines[0] = "COM0:";
  EXPECT_TRUE(CallerIsLocal(ReadDoorSys(lines)));
}

TEST(DropFilesTest, ReadChainTxtBothLayouts) {
  std::vector<std::string> a = {
      "1",      "DARKLORD", "Bob Smith", "",     "30", "M",          "0.00",     "01/01/94",
      "80",     "25",       "50",        "0",    "0",  "1",          "1",        "3600.00",
      "gfiles", "data",     "log.txt",   "9600", "2",  "WWIV Board", "Sysop Sam"};
  Check(ReadChainTxt(a), {"Bob", "Smith", 60, 2, 9600, 0, 1, false}, "CHAIN A");
  std::vector<std::string> b = a;
  b.insert(b.begin() + 19, "log2.txt");
  Check(ReadChainTxt(b), {"Bob", "Smith", 60, 2, 9600, 0, 1, false}, "CHAIN B");
  a[19] = "KB";
  a[14] = "0";
  EXPECT_TRUE(CallerIsLocal(ReadChainTxt(a)));
}

TEST(DropFilesTest, ReadPhoenixInfo) {
  Check(ReadPhoenixInfo({"Ann Other", "2400", "1", "20", "FALSE", "", "15", "TRUE"}),
        {"Ann", "Other", 15, 1, 2400, 0, 1, false}, "INFO.BBS");
  EXPECT_TRUE(CallerIsLocal(ReadPhoenixInfo({"Ann", "2400", "1", "20", "TRUE"})));
}

TEST(DropFilesTest, ReadCallinfo) {
  std::vector<std::string> lines(36, "");
  lines[0] = "Carl Caller";
  lines[1] = "3";  // 9600
  lines[4] = "40";
  lines[5] = "MONO";
  lines[27] = "REMOTE";
  lines[28] = "COM3";
  lines[30] = "19200";
  Check(ReadCallinfo(lines), {"Carl", "Caller", 40, 3, 9600, 19200, 0, false}, "CALLINFO");
  lines[1] = "5";
  EXPECT_TRUE(CallerIsLocal(ReadCallinfo(lines)));
}

TEST(DropFilesTest, ReadSfdoors) {
  std::vector<std::string> lines(32, "");
  lines[1] = "Sam Spitfire";
  lines[4] = "2400";
  lines[5] = "1";
  lines[6] = "50";
  lines[9] = "TRUE";
  lines[19] = "9600";
  Check(ReadSfdoors(lines), {"Sam", "Spitfire", 50, 1, 2400, 9600, 1, false}, "SFDOORS");
  // The port stays 1, so the zero speed decides.
  lines[4] = "0";
  EXPECT_TRUE(CallerIsLocal(ReadSfdoors(lines)));
}

TEST(DropFilesTest, ReadJumper) {
  Check(ReadJumper({"2AM Board", "Sysop", "Jill Jumper", "0", "Jill", "Jumper", "Here", "35", "4",
                    "14400", "0", "FALSE", "FALSE", "TRUE", "TRUE", "TRUE", "TRUE"}),
        {"Jill", "Jumper", 35, 4, 14400, 0, 1, false}, "JUMPER");
}

TEST(DropFilesTest, ReadTribbs) {
  Check(ReadTribbs({"7", "Tom Tri", "pw", "50", "N", "Y", "22", "555", "Town", "01/01/70", "1", "2",
                    "28800", "57600", "Y", "Y", "Tri Board", "Sysop", "TT"}),
        {"Tom", "Tri", 22, 2, 28800, 57600, 1, false}, "TRIBBS");
}

TEST(DropFilesTest, ReadPcboard14) {
  // Blanks stand for fields that are not filled in; the offsets given to Put count from 0.
  std::string b(128, ' ');
  Put(b, 11, "Y");
  Put(b, 13, "38400");
  Put(b, 18, "9600 ");
  Put(b, 25, "PETE           ");
  Put(b, 84, "PETE BOARD");
  b[109] = 33;  // 33 minutes, little-endian
  b[110] = 0;
  b[125] = '2';
  Check(ReadPcboard14(b), {"PETE", "BOARD", 33, 2, 9600, 38400, 1, false}, "PCBOARD 14");
  // "Local" has five letters and covers exactly the bytes that held "9600 ", so nothing of the old
  // speed is left behind.
  Put(b, 18, "Local");
  EXPECT_TRUE(CallerIsLocal(ReadPcboard14(b)));
}

TEST(DropFilesTest, ReadPcboard12) {
  std::string b(128, ' ');
  Put(b, 10, "2400");
  Put(b, 14, "OLD TIMER");
  Put(b, 56, "-1");
  // MBF singles: 0 (logon), 3600 s allowed, 600 s (entered the door).
  const unsigned char allowed[4] = {0x00, 0x00, 0x61, 0x8C};  // 3600
  const unsigned char door[4] = {0x00, 0x00, 0x16, 0x8A};     // 600
  std::memcpy(&b[76], allowed, 4);
  std::memcpy(&b[80], door, 4);
  std::memset(&b[72], 0, 4);
  CallerData c = ReadPcboard12(b);
  EXPECT_EQ(c.firstName, "OLD");
  EXPECT_EQ(c.lastName, "TIMER");
  // With the logon at 0, 3600 seconds allowed less the 600 at entry leave 3000 seconds, which is
  // 50 minutes.
  EXPECT_EQ(c.minutes, 50);
  EXPECT_EQ(c.speed, 2400);
  EXPECT_EQ(c.port, -1);  // PCBoard 12 names no port
  EXPECT_EQ(c.graphics, 1);
}

TEST(DropFilesTest, ReadDropFileDispatchesText) {
  std::string text =
      JoinTextLines({"BBS", "S", "O", "COM1", "2400", "0", "AL", "", "x", "0", "10", "7"});
  CallerData c = ReadDropFile(BbsType::Rbbs, text, false);
  EXPECT_EQ(c.firstName, "AL");
  EXPECT_EQ(c.minutes, 7);
  EXPECT_TRUE(DropFileIsBinary(BbsType::Pcb15));
  EXPECT_FALSE(DropFileIsBinary(BbsType::DoorSys));
}

TEST(DropFilesTest, MinutesGivenOnlyWhereTheFileHoldsThem) {
  // A file that gives no minutes gives no time of the player's: the door run
  // must not write one back.
  const std::vector<std::string> doorSys = {"COM1:", "19200", "8", "1", "19200",
                                            "Y",     "Y",     "Y", "Y", "Jane Player"};
  auto with19 = [&](const std::string& minutes) {
    std::vector<std::string> lines = doorSys;
    lines.resize(19);
    lines[18] = minutes;
    return JoinTextLines(lines);
  };
  // "0" and an empty line both expect 0 minutes and differ only in `given`. The DORINFO file has
  // "1" on all eleven lines, so a value taken from another line would show; the PCBoard record
  // ends at 100 bytes, before the minutes at offset 109.
  const struct {
    const char* what;
    CallerData caller;
    bool given;
    int minutes;
  } cases[] = {
      {"INFO line 5", ReadInfoNodeFile({"p", "1", "", "", "45"}), true, 45},
      {"INFO line 5 0", ReadInfoNodeFile({"p", "1", "", "", "0"}), true, 0},
      {"INFO line 5 empty", ReadInfoNodeFile({"p", "1", "", "", ""}), false, 0},
      {"INFO line 5 no number", ReadInfoNodeFile({"p", "1", "", "", "lots"}), false, 0},
      {"INFO of four lines", ReadInfoNodeFile({"p", "1", "", ""}), false, 0},
      {"DOOR.SYS line 19", ReadDropFile(BbsType::DoorSys, with19("30"), false), true, 30},
      {"DOOR.SYS of ten lines", ReadDropFile(BbsType::DoorSys, JoinTextLines(doorSys), false),
       false, 0},
      {"DORINFO of eleven lines",
       ReadDropFile(BbsType::Quick, JoinTextLines(std::vector<std::string>(11, "1")), false), false,
       0},
      {"PCBOARD.SYS cut before the minutes", ReadPcboard14(std::string(100, ' ')), false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.caller.minutesGiven, c.given) << c.what;
    EXPECT_EQ(c.caller.minutes, c.minutes) << c.what;
  }
}

TEST(DropFilesTest, BareCrLineEndsAndAByteOrderMark) {
  // A DOS Pascal program reads a bare CR as a line end; Notepad starts a
  // UTF-8 file with a byte-order mark. Neither may cost the caller's speed
  // and minutes.
  const std::vector<std::string> lines = {
      "COM1:", "19200", "8", "1", "38400", "Y", "Y", "Y", "Y", "Jane Player",
      "Town",  "",      "",  "",  "10",    "1", "",  "",  "45"};
  // The mark sits directly before "COM1:", so it must be dropped for the first line to be read
  // cleanly. In the other content each line, the last one included, ends in a CR alone.
  std::string crOnly, withMark = "\xEF\xBB\xBF" + JoinTextLines(lines);
  for (const std::string& line : lines) crOnly += line + "\r";
  for (const std::string& content : {crOnly, withMark}) {
    const CallerData c = ReadDropFile(BbsType::DoorSys, content, false);
    // The first eight bytes differ between the two contents, so they tell which one failed.
    Check(c, {"Jane", "Player", 45, 1, 19200, 38400, 1, false}, content.substr(0, 8));
    EXPECT_TRUE(c.minutesGiven);
  }
}

// The eleven lines of a DOOR32.SYS, with line `n` (from 1) replaced.
std::vector<std::string> Door32Lines(int comm = 2, const std::string& handle = "7") {
  // Only the comm type and the handle can be chosen here; a test that needs another line changed
  // edits the returned vector.
  return {std::to_string(comm),
          handle,
          "38400",
          "Mystic 1.12",
          "12",
          "Jane Player",
          "Jaybird",
          "20",
          "45",
          "1",
          "3"};
}

TEST(DropFilesTest, ReadDoor32SysFields) {
  Door32Sys d = ReadDoor32Sys(JoinTextLines(Door32Lines()));
  EXPECT_EQ(d.fault, "");
  EXPECT_EQ(d.comm, 2);
  EXPECT_EQ(d.handle, 7);
  // The handle is 7 but the expected port is 1, the value that stands for a socket.
  Check(d.caller, {"Jane", "Player", 45, 1, 38400, 0, 1, false}, "socket");
  EXPECT_EQ(d.caller.alias, "Jaybird");
  EXPECT_EQ(d.caller.node, 3);

  // Serial: line 2 is the port. Local: the handle is not read (-1 as some
  // boards write it). Bare LF line ends and extra lines are fine.
  d = ReadDoor32Sys(JoinTextLines(Door32Lines(1, "2")));
  EXPECT_EQ(d.fault, "");
  EXPECT_EQ(d.caller.port, 2);
  EXPECT_FALSE(CallerIsLocal(d.caller));
  std::string lf;
  for (const std::string& l : Door32Lines(0, "-1")) lf += l + "\n";
  // The twelfth line must be ignored, not reported as a fault.
  d = ReadDoor32Sys(lf + "a twelfth line\n");
  EXPECT_EQ(d.fault, "");
  EXPECT_EQ(d.comm, 0);
  EXPECT_TRUE(CallerIsLocal(d.caller));
  // Numbers are read as their leading integer, as boards write them.
  std::vector<std::string> lines = Door32Lines();
  lines[2] = "19200 BAUD";
  lines[8] = "30.5";
  d = ReadDoor32Sys(JoinTextLines(lines));
  EXPECT_EQ(d.fault, "");
  EXPECT_EQ(d.caller.speed, 19200);
  EXPECT_EQ(d.caller.minutes, 30);
}

TEST(DropFilesTest, ReadDoor32SysFaults) {
  // `line` counts from 1, to match the numbers in the fault texts.
  auto with = [](size_t line, const std::string& text) {
    std::vector<std::string> lines = Door32Lines();
    lines[line - 1] = text;
    return JoinTextLines(lines);
  };
  std::vector<std::string> ten = Door32Lines();
  ten.pop_back();
  std::string crOnly;
  for (const std::string& l : Door32Lines()) crOnly += l + "\r";
  const struct {
    std::string content;
    std::string fault;
  } cases[] = {
      {"", "line 1 is missing"},
      {JoinTextLines(ten), "line 11 is missing"},
      {crOnly, ""},  // a bare CR ends a line: the file serves
      {with(1, "9"), "comm type 9 is not 0, 1 or 2"},
      {with(1, "-1"), "comm type -1 is not 0, 1 or 2"},
      {with(1, "telnet"), "line 1 is not a number"},
      {with(2, "socket"), "line 2 is not a number"},
      {with(3, ""), "line 3 is not a number"},
      {with(9, "sixty"), "line 9 is not a number"},
      {with(10, "ANSI"), "line 10 is not a number"},
      {with(11, "node one"), "line 11 is not a number"},
      {with(6, std::string(100 * 1024, 'J')), "line 6 is too long"},
      {with(1, std::string(100 * 1024, '2')), "line 1 is too long"},
  };
  // Labels are cut to 40 characters, since some contents exceed 100 KB.
  for (const auto& c : cases)
    EXPECT_EQ(ReadDoor32Sys(c.content).fault, c.fault) << c.content.substr(0, 40);
}

TEST(DropFilesTest, Door32HandleIsJudgedAsItsCommTypeUsesIt) {
  // -1 is what boards write for a door on standard input and output: the
  // file reads, and only a line that would use it as a handle refuses it.
  const struct {
    int comm;
    std::string handle;
    std::string fault;
    // 4294967296 is 2^32, which becomes 0 when cut to 32 bits; the expected false shows that such
    // a serial caller is not taken for local. Port 0 itself has no fault and does count as local.
    bool local;  // port 0 or comm type 0; a handle past an int never wraps to 0
  } cases[] = {
      {2, "7", "", false},
      {2, "-1", "socket handle -1 is out of range", false},
      {2, "-3", "socket handle -3 is out of range", false},
      {2, "99999999999", "socket handle 99999999999 is out of range", false},
      {1, "2", "", false},
      {1, "0", "", true},
      {1, "-2", "port -2 is out of range", false},
      {1, "4294967296", "port 4294967296 is out of range", false},
      {0, "-1", "", true},
      {0, "99999999999", "", true},
  };
  for (const auto& c : cases) {
    const Door32Sys d = ReadDoor32Sys(JoinTextLines(Door32Lines(c.comm, c.handle)));
    // Reading succeeds in each case, even with a handle that the next check refuses.
    EXPECT_EQ(d.fault, "") << c.comm << " " << c.handle;
    EXPECT_EQ(Door32HandleFault(d), c.fault) << c.comm << " " << c.handle;
    EXPECT_EQ(CallerIsLocal(d.caller), c.local) << c.comm << " " << c.handle;
  }
}

}  // namespace

}  // namespace zorb
