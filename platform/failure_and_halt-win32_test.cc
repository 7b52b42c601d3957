/*
 * Compares CodeLocation with an offset worked out from the executable's own base.
 */
#define WIN32_LEAN_AND_MEAN
#include "platform/failure_and_halt.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/host_error-win32.h"

namespace zorb {

namespace {

TEST(ProgramEndTest, CodeLocationIsTheOffsetFromTheImageBase) {
  const char* base = reinterpret_cast<const char*>(GetModuleHandleW(nullptr));
  const void* inside = reinterpret_cast<const void*>(&FailureCodeFromWindowsError);
  EXPECT_EQ(CodeLocation(inside), static_cast<uint32_t>(static_cast<const char*>(inside) - base));
  // A stack address belongs to no module, so the module lookup fails and the result is 0.
  int onTheStack = 0;
  EXPECT_EQ(CodeLocation(&onTheStack), 0u);
}

}  // namespace

}  // namespace zorb
