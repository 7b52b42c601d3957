#pragma once
// The caller's data as the door kit takes it from INFO.<node>, a BBS drop
// file or the local logon.
#include <string>

namespace zorb {

struct CallerData {
  std::string firstName;      // the player's name (a full name when the file has one line)
  std::string lastName;       // the last-name slot; empty when the file gives none
  int minutes = 0;            // minutes allowed for this call
  bool minutesGiven = false;  // the file holds them (else the player's time is not known)
  int port = 0;               // communication port number; 0 means local, -1 not named
  long speed = 0;             // connection speed in bits per second; 0 means local
  long lockedSpeed = 0;       // locked port speed, used instead of `speed` when not 0
  int graphics = 1;           // 0 plain text, else ANSI
  bool localMarked = false;   // the file itself marks a local logon
  std::string alias;          // the player's handle, where the file gives one
  int node = 0;               // the node the file names; 0 when it names none
};

// True when the caller sits at the local console: port 0, speed 0 or the
// file's own local marker.
bool CallerIsLocal(const CallerData& caller);

}  // namespace zorb
