/*
 * Fixed words per kind, with no default case, so compilers that warn about unhandled enumerators
 * point out a new kind.
 */
#include "platform/file_kind.h"

namespace zorb {

std::string FileKindText(FileKind kind) {
  switch (kind) {
    case FileKind::kNone:
    case FileKind::kPlain:
      return "";
    case FileKind::kDirectory:
      return "a directory";
    case FileKind::kBrokenLink:
      return "a link that leads to nothing";
    case FileKind::kFifo:
      return "a FIFO";
    case FileKind::kSocket:
      return "a socket";
    case FileKind::kDevice:
      return "a device";
  }
  // Reached only by a value that is no enumerator.
  return "";
}

}  // namespace zorb
