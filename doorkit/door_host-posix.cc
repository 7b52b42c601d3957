#include <sys/utsname.h>
#include <unistd.h>

#include "doorkit/door_host.h"

std::string MultitaskerLine() {
  utsname host{};
  if (uname(&host) != 0) return "No multitasker found";
  return std::string("Multitasker found: ") + host.sysname;
}

bool LocalScreenIsTerminal() { return isatty(1) == 1; }
