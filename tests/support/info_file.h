#pragma once
// INFO.<node> as LORD writes it for a door, for tests that start the door
// run or the door kit: fourteen lines, the ones LORD fills set from a few
// fields, the rest empty.
#include <string>
#include <vector>

namespace zorb {

struct InfoCaller {
  std::string line1 = "player1";    // line 1, names the choice file out.<line 1>
  int minutes = 30;                 // line 5, the minutes left
  std::string name = "Joe Player";  // line 6, the caller's name for the door kit
  std::string statusName = "";      // line 7, the name on the status line ("" = name)
  int port = 1;                     // line 9, 0 for a local logon
  long speed = 38400;               // line 10, 0 for a local logon
};

// The lines: graphics 1 (ANSI) in line 2, locked speed 0 in line 11.
std::vector<std::string> InfoFileLines(const InfoCaller& caller);

}  // namespace zorb
