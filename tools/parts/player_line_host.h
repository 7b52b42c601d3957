#pragma once
// What player_line-posix.cc and player_line-win32.cc share
// (player_line.cc): the word that names a board's DOOR32.SYS, reading that
// file, and the keys a socket line has decoded ahead.
#include <string>

#include "doorio/drop_files.h"
#include "tools/parts/player_line.h"

// The DOOR32.SYS path of a device word "DOOR32 <path>" (either case), or
// false when the word names no DOOR32.SYS.
bool Door32SysPathOf(const std::string& device, std::string* path);

// Reads the DOOR32.SYS at `path` (found without regard to case); false when
// it is missing or faulty.
bool ReadLineDoor32Sys(const std::string& path, Door32Sys* door32);

// The next key already decoded from the line, or -1 when none waits.
int TakeDecodedKey(PlayerLine& line);
