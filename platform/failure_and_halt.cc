#include "platform/failure_and_halt.h"

namespace zorb {

// A return address points after the call; one byte back lies inside the
// call instruction, which addr2line maps to the calling line.
static uint32_t CallSite(const void* returnAddress) {
  if (returnAddress == nullptr) return 0;
  return CodeLocation(static_cast<const char*>(returnAddress) - 1);
}

namespace {
std::string gUnderWayPath;
bool gUnderWayWriting = false;
}  // namespace

void SetFileUnderWay(const std::string& path, bool writing) {
  gUnderWayPath = path;
  gUnderWayWriting = writing;
}

[[noreturn]] __attribute__((noinline)) void RaiseFailure(int code) {
  throw RunFailure{code, CallSite(__builtin_return_address(0)), gUnderWayPath, gUnderWayWriting};
}

[[noreturn]] void RaiseFailureAt(int code, uint32_t location) {
  throw RunFailure{code, location, gUnderWayPath, gUnderWayWriting};
}

[[noreturn]] void HaltProgram(int exitCode) { throw Halt{exitCode & 0xFF}; }

uint32_t CallerLocation(const void* returnAddress) { return CallSite(returnAddress); }

}  // namespace zorb
