#pragma once
// The pure half of the LORD stand-in: LORD's Other Places menu as it reads
// 3RDPARTY.DAT and draws it, LORD's backtick colours as ANSI, the node
// number put into a command, and the node files LORD keeps for a node.
#include <string>
#include <string_view>
#include <vector>

namespace zorb {

// One entry of LORD's Other Places menu.
struct OtherPlace {
  std::string command;  // the DOS command; "*" stands for the node number
  std::string display;  // the name shown, with backtick colour codes
};

// How a node's player is connected.
struct NodeLine {
  std::string device;  // "" for a local logon, "STDIO", "DOOR32 <path>", or a device path
};

// The entries of 3RDPARTY.DAT's lines: lines beginning with ";" are
// comments, and so are empty lines right after a comment; every other line
// pairs up, a command line then its display line.
std::vector<OtherPlace> ReadOtherPlaces(const std::vector<std::string>& lines);

// LORD's backtick colour codes rendered as ANSI SGR: `1 to `9, `0, `!, `@,
// `#, `$, `% set PC colours 1 to 15; any other pair, and a last lone
// backtick, is dropped. Line ends are left as they are.
std::string RenderLordColors(std::string_view text);

// The menu screen for `places` (at most nine listed), as colour-coded text
// with CR LF line ends, ending at the prompt. `name` is the player's.
std::string LordMenuText(const std::vector<OtherPlace>& places, int node, const std::string& name);

// `command` with every "*" replaced by the node number.
std::string InsertNode(std::string_view command, int node);

// The player's name LORD gives node `node` in the stand-in.
std::string PlayerName(int node);

// The lines of NODE<node>.DAT for a node connected as `line`.
std::vector<std::string> NodeControlLines(int node, const NodeLine& line);

// The lines of INFO.<node> for a node connected as `line`: line 1 the player
// number, 5 the minutes left, 6 and 7 the name, 9 and 10 port and speed
// (both 0 for a local logon).
std::vector<std::string> NodeInfoLines(int node, const NodeLine& line);

// The value of the COMDEVICE keyword in a control file's lines ("" when
// there is none); keywords are case-blind, the value keeps its case.
std::string ComDeviceOf(const std::vector<std::string>& controlLines);

}  // namespace zorb
