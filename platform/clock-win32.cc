/*
 * Fills a ClockTime from the Windows local time, dropping weekday and milliseconds.
 */
#include "platform/clock.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace zorb {

ClockTime HostLocalTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return ClockTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace zorb
