/*
 * Turns a code address into an offset within its loaded object, and an errno value into the
 * program's failure code. CodeLocation hands a LoadSearch to dl_iterate_phdr for FindLoadBias to
 * fill in, and gives 0 when no object holds the address. FailureCodeForPath first settles whether
 * the parent directory is there, then leaves the choice to FailureCodeFromErrno.
 */
#include <errno.h>
#include <link.h>
#include <sys/stat.h>

#include <cstdint>

#include "platform/program_end.h"

namespace {

struct LoadSearch {
  uintptr_t address;
  uintptr_t bias;
  bool found;
};

// Finds the loaded object whose segments hold the address and takes its load
// bias: the address less the bias is what addr2line expects for that file.
int FindLoadBias(struct dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<LoadSearch*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD) continue;
    uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    if (search->address >= start && search->address < start + segment.p_memsz) {
      search->bias = info->dlpi_addr;
      search->found = true;
      // A nonzero result ends dl_iterate_phdr's walk at this object.
      return 1;
    }
  }
  return 0;
}

}  // namespace

uint32_t CodeLocation(const void* address) {
  if (address == nullptr) return 0;
  LoadSearch search{reinterpret_cast<uintptr_t>(address), 0, false};
  dl_iterate_phdr(FindLoadBias, &search);
  if (!search.found) return 0;
  return static_cast<uint32_t>(search.address - search.bias);
}

int FailureCodeFromErrno(int err, bool writing, bool parentMissing) {
  switch (err) {
    case ENOENT:
      return parentMissing ? 3 : 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
      return 5;
    case EBADF:
      return 6;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    case EIO:
      // Only EIO depends on the direction of the transfer.
      return writing ? 101 : 100;
    case EROFS:
      return 150;
    case ENXIO:
    case ENODEV:
      return 152;
    case ENOMEM:
      return 203;
    default:
      return 162;
  }
}

int FailureCodeForPath(int err, bool writing, const std::string& path) {
  bool parentMissing = false;
  if (err == ENOENT) {
    const size_t slash = path.rfind('/');
    struct stat st;
    // A path with no slash, or whose last slash is its first character, counts as having its
    // parent. For "a/b/c" the stat is of "a/b/"; it may change errno, but err is a copy.
    parentMissing = slash != std::string::npos && slash != 0 &&
                    stat(path.substr(0, slash + 1).c_str(), &st) != 0;
  }
  return FailureCodeFromErrno(err, writing, parentMissing);
}
