/*
 * Lays out ZORB's home and LORD's directory on disk, leaving zorb.cfg to a separate Configure
 * call.
 */
#include "tests/support/zorb_beside_lord.h"

#include <filesystem>

#include "tests/support/list_files.h"
#include "tests/support/paths.h"

namespace zorb {

// Both paths derive from `dir`, which must stay declared before them.
ZorbBesideLord::ZorbBesideLord() {
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(lord);
  CopyZorbTo(home);
}

void ZorbBesideLord::Configure(const std::string& openPlaces) const {
  WriteFileBytes(home + "zorb.cfg", DosText({lord, lord + "START.BAT", openPlaces}));
}

}  // namespace zorb
