/*
 * Names the running system through uname and spots DOOR32.SYS callers on standard input and
 * output.
 */
#include "doorkit/door_host.h"

#include <sys/utsname.h>

std::string MultitaskerLine() {
  utsname host{};
  if (uname(&host) != 0) return "No multitasker found";
  return std::string("Multitasker found: ") + host.sysname;
}

bool Door32IsStandardIo(int comm, long long handle) { return comm == 0 || handle == -1; }
