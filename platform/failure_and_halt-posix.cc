#include "platform/failure_and_halt.h"

#include <link.h>

#include <cstdint>

namespace zorb {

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

}  // namespace zorb
