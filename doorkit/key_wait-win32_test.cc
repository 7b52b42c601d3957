// The door kit's wait on Windows: one WaitForMultipleObjects, no spinning.
#include "doorkit/key_wait.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace zorb {

namespace {

struct Event {
  Event() : h(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Event() { CloseHandle(h); }
  std::intptr_t Value() const { return reinterpret_cast<std::intptr_t>(h); }
  HANDLE h;
};

TEST(KeyWaitTest, LineEventEndsTheWait) {
  Event line;
  SetEvent(line.h);
  KeyWaitReady ready = KeyWait(line.Value(), false, 5000);
  EXPECT_TRUE(ready.line);
  EXPECT_FALSE(ready.local);
  EXPECT_FALSE(ready.localGone);
}

TEST(KeyWaitTest, QuietLineEndsAtTheTimeLimitWithNothingReady) {
  Event line;
  ULONGLONG start = GetTickCount64();
  KeyWaitReady ready = KeyWait(line.Value(), false, 200);
  EXPECT_FALSE(ready.line);
  EXPECT_FALSE(ready.local);
  // It slept through the wait (a spinning wait would return early or burn
  // the time; the processor time is measured in bench/, not here).
  EXPECT_GE(GetTickCount64() - start, 150u);
}

TEST(KeyWaitTest, HandleThatIsNoneIsLeftToTheDriver) {
  // A value no handle of the process has (handles are multiples of 4).
  KeyWaitReady ready = KeyWait(0x7FFFFFF1, false, 5000);
  EXPECT_TRUE(ready.line);  // the kit then reads and hears of the loss
}

}  // namespace

}  // namespace zorb
