#include "platform/terminal_device.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "dos/upper_case.h"
#include "platform/wide_text-win32.h"

namespace zorb {

bool IsTerminalDevice(const std::string& path) {
  // A COM port is named \\.\COM3 or COM3; the system's list of DOS devices
  // tells whether it is there without opening it (an open port is held by
  // the board and cannot be opened again).
  std::string name = path;
  if (name.rfind("\\\\.\\", 0) == 0) name = name.substr(4);
  // NUL, CON and the printer ports are devices too, but no line.
  if (UpperCase(name).rfind("COM", 0) != 0 || name.find_first_of("\\/") != std::string::npos)
    return false;
  wchar_t target[1024];
  return QueryDosDeviceW(WidePath(name).c_str(), target, 1024) != 0;
}

}  // namespace zorb
