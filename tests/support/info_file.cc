/*
 * Builds the caller's lines by position: an entry's place in the list is its line number, so
 * inserting one would shift all that follow.
 */
#include "tests/support/info_file.h"

namespace zorb {

std::vector<std::string> InfoFileLines(const InfoCaller& caller) {
  return {caller.line1,
          "1",
          "",
          "",
          std::to_string(caller.minutes),
          caller.name,
          caller.statusName.empty() ? caller.name : caller.statusName,
          "",
          std::to_string(caller.port),
          std::to_string(caller.speed),
          "0",
          "",
          "",
          ""};
}

}  // namespace zorb
