#pragma once
// A temporary place holding ZORB's home, with a copy of ZORB.EXE (a copy,
// not a link: HomeDir comes from the program's own path), and an empty LORD
// directory beside it, for the tests that run ZORB.EXE's modes.
#include <string>

#include "tests/support/temp_dir.h"

namespace zorb {

struct ZorbBesideLord {
  ZorbBesideLord();  // makes both directories and copies ZORB.EXE into home

  // Writes zorb.cfg: LORD's directory, its START.BAT and the open places.
  void Configure(const std::string& openPlaces) const;
  void Configure(int openPlaces) const { Configure(std::to_string(openPlaces)); }

  TempDir dir;
  std::string home = dir.path + "home/";
  std::string lord = dir.path + "lord/";
};

}  // namespace zorb
