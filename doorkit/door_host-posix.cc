/*
 * Answers the door kit's start-up questions through stateless checks of uname, the DOOR32.SYS
 * numbers and descriptor 0.
 */
#include "doorkit/door_host.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace zorb {

std::string MultitaskerLine() {
  utsname host{};
  if (uname(&host) != 0) return "No multitasker found";
  return std::string("Multitasker found: ") + host.sysname;
}

bool Door32IsStandardIo(int comm, long long handle) { return comm == 0 || handle == -1; }

bool StandardInputIsNoLine() {
  struct stat st;
  if (fstat(0, &st) != 0) return true;
  if (S_ISCHR(st.st_mode)) return isatty(0) != 1;
  // Pipes and sockets give false here, since either can carry a caller.
  return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
}

}  // namespace zorb
