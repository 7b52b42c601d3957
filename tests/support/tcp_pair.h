#pragma once
// A connected TCP pair on loopback (port 0), for socket lines: the test
// holds the client end as the player and hands the server end to the door,
// as a telnet board does.
#include <string>

#include "tests/support/pty_process.h"

namespace zorb {

struct TcpPair {
  TcpPair();  // throws when loopback cannot be had
  ~TcpPair();
  TcpPair(const TcpPair&) = delete;
  TcpPair& operator=(const TcpPair&) = delete;

  void Send(const std::string& bytes);
  // Waits until `needle` arrives after the previous match.
  bool WaitFor(const std::string& needle, int timeoutMs = kWaitMs);
  // Everything received so far (reads what is ready first).
  const std::string& Output();
  // Closes the test's copy of the server end (the door holds its own).
  void CloseServer();
  // Closes the client end: the player hangs up.
  void Hangup();

  int client = -1;
  int server = -1;
  PtyOutput out;  // read from the client end
};

}  // namespace zorb
