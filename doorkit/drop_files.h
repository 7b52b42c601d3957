#pragma once
// Readers of the caller's data. Each takes the file's content (text lines as
// split by the DOS text rules, or the raw bytes of a binary file) and returns
// what the door kit uses; a field the file lacks keeps its CallerData default.
#include <string>
#include <vector>

#include "doorkit/caller_data.h"
#include "doorkit/control_file.h"

namespace zorb {

// INFO.<node>: line 2 graphics, 5 minutes, 6 name (no last name), 9 port,
// 10 speed, 11 locked speed; lines 1, 3, 4, 7, 8 and after 11 not read.
CallerData ReadInfoNodeFile(const std::vector<std::string>& lines);

// DORINFOn.DEF; `color1` counts the graphics field one step higher.
CallerData ReadDorinfo(const std::vector<std::string>& lines, bool color1);

// DOOR.SYS, the 31-line and the 52-line form.
CallerData ReadDoorSys(const std::vector<std::string>& lines);

// CHAIN.TXT of WWIV, either published layout.
CallerData ReadChainTxt(const std::vector<std::string>& lines);

// INFO.BBS of Phoenix.
CallerData ReadPhoenixInfo(const std::vector<std::string>& lines);

// CALLINFO.BBS of Wildcat! 2.
CallerData ReadCallinfo(const std::vector<std::string>& lines);

// SFDOORS.DAT of Spitfire.
CallerData ReadSfdoors(const std::vector<std::string>& lines);

// JUMPER.DAT of 2AM-BBS.
CallerData ReadJumper(const std::vector<std::string>& lines);

// TRIBBS.SYS of TriBBS.
CallerData ReadTribbs(const std::vector<std::string>& lines);

// PCBOARD.SYS, binary, in the layout of PCBoard 12 or of 14 and 15.
CallerData ReadPcboard12(const std::string& bytes);
CallerData ReadPcboard14(const std::string& bytes);

// DOOR32.SYS: the caller and how the board hands the line over.
struct Door32Sys {
  std::string fault;      // not empty: the file cannot be used, and why ("line 9 is not a number")
  int comm = 0;           // line 1: 0 local (or the door's standard I/O), 1 serial, 2 telnet socket
  long long handle = -1;  // line 2: the serial port's number, the socket's descriptor, or -1
  CallerData caller;      // line 3 speed, 6 name, 7 alias, 9 minutes, 10 emulation, 11 node
};

// Reads DOOR32.SYS's whole content. Every one of its eleven lines must be
// there and no longer than a line of text may be, and each number that is
// read must be one. The handle is judged only where it is used
// (Door32HandleFault): boards write -1 for the doors they run on standard
// input and output.
Door32Sys ReadDoor32Sys(const std::string& content);

// Why the handle of `d` cannot be taken as the serial port's number or the
// socket's descriptor that its comm type says it is ("socket handle -1 is
// out of range"); "" when it can, and for comm type 0.
std::string Door32HandleFault(const Door32Sys& d);

// True for the binary drop files (read whole, not as lines).
bool DropFileIsBinary(BbsType type);

// Dispatches to the reader of `type` (not Local or Door32, which has its own
// reader); `content` is the whole file.
CallerData ReadDropFile(BbsType type, const std::string& content, bool color1);

// Splits a full name at its first blank into first and last name.
void SplitFullName(const std::string& full, CallerData& caller);

}  // namespace zorb
