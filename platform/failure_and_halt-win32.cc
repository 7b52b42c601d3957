/*
 * Turns a code address into its offset within the loaded module that holds it.
 */
#include "platform/failure_and_halt.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>

namespace zorb {

uint32_t CodeLocation(const void* address) {
  if (address == nullptr) return 0;
  HMODULE module = nullptr;
  // With the unchanged-refcount flag the lookup takes no reference, so there is no module handle
  // to free.
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(address), &module))
    return 0;
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) -
                               reinterpret_cast<uintptr_t>(module));
}

}  // namespace zorb
