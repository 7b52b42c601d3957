#pragma once
// The door kit's control file (LORD's NODE<node>.DAT): one keyword a line,
// its values in the words after it or in the rest of the line.
#include <string>
#include <vector>

namespace zorb {

// Which drop file holds the caller's data.
enum class BbsType {
  Local,
  Quick,
  Rbbs,
  Pcb12,
  Pcb14,
  Pcb15,
  Wwiv,
  Phoenix,
  Callinfo,
  Wc30,
  DoorSys,
  Spitfire,
  TwoAm,
  TriBbs,
  Door32
};

// Hardware address and interrupt of one COM port (kept for the record; the
// host's serial driver knows its own).
struct PortAddress {
  long base;
  int irq;
};

// Every setting the control file can give, at its default.
struct ControlSettings {
  std::string sysopFirst = "The";
  std::string sysopLast = "Sysop";
  std::string bbsName = "ZORB Door Line";
  BbsType bbsType = BbsType::Local;
  bool statusOn = true;  // STATUS ON; OFF also stops the time check
  bool fossil = false;   // FOSSIL or XFOSSIL: the BBS has set the line up
  bool xfossil = false;  // XFOSSIL: the line is also left open at the end
  long lockBaud = 0;
  PortAddress ports[4] = {{0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}};
  int statFore = 7;
  int statBack = 1;
  int maxTime = 999;
  bool maxTimeSet = false;  // a MAXTIME line gave the most minutes
  bool localColor = true;   // COLOR; MONO turns it off
  bool color1 = false;      // DORINFO graphics counted one step higher
  int comPort = 0;
  std::string pauseCode = "@PAUSE@";
  std::string comDevice;   // COMDEVICE path; empty: the COM port's serial device
  bool comStdio = false;   // COMDEVICE STDIO: the line is standard input and output
  bool comDoor32 = false;  // COMDEVICE DOOR32: the line is the one door32Path describes
  std::string door32Path;  // the DOOR32.SYS of COMDEVICE DOOR32 (default door32.sys)
  bool noTelnet = false;   // NOTELNET: a DOOR32 socket carries raw bytes, no telnet
};

// The outcome of reading a control file.
struct ControlParse {
  ControlSettings settings;
  bool invalidParameter = false;     // STATUS with a word other than ON or OFF
  int invalidLine = 0;               // the number of that STATUS line (from 1)
  std::vector<int> unknownLines;     // lines (from 1) whose keyword the kit does not know
  int comDeviceLine = 0;             // the line of the COMDEVICE in force; 0 for none
  std::vector<int> badMaxTimeLines;  // MAXTIME lines below 1 minute (the setting kept)
};

// Applies the lines of a control file, in order, over the defaults. Stops at
// an invalid STATUS value (the run is to stop with "Invalid parameter"). A
// line whose keyword is unknown changes nothing; its number is noted. So
// does a MAXTIME below 1: no player's time is ever cut to nothing by it.
ControlParse ParseControlFile(const std::vector<std::string>& lines);

// The drop file's name for a BBS type (the first of DorinfoFileNames,
// "DOOR.SYS", ...); empty for Local.
std::string DropFileName(BbsType type, const std::string& nodeArg);

// The names a DORINFO drop file may have for node `nodeArg`, in the order
// they are looked for. First the node's own, in the one character DOS leaves
// for it: nodes 1 to 9 their digit; node 10 "0" as QuickBBS and RemoteAccess
// write it, then "A" as Synchronet and OpenDoors do; nodes 11 to 35 a letter
// by each of the two countings ("A" for 11, then "B"), node 36 "Z". Last
// DORINFO1.DEF, which older boards write whatever the node.
std::vector<std::string> DorinfoFileNames(const std::string& nodeArg);

}  // namespace zorb
