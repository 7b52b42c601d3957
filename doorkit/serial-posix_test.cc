#include <gtest/gtest.h>

#include <string>

#include "doorkit/line_driver.h"
#include "platform/failure_and_halt.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

// A device path that cannot be opened ends the run with the failure of the
// host's table: a missing device is 2, a missing directory on the way 3.
TEST(SerialLineTest, DevicePathThatCannotBeOpenedFailsWithItsCode) {
  TempDir dir;
  dir.Write("plain", "not a directory\r\n");
  struct Case {
    std::string device;
    int code;
  } cases[] = {
      {dir.path + "ttyUSB9", 2},
      {dir.path + "gone/ttyUSB9", 3},
      {dir.path + "gone/deeper/ttyUSB9", 3},
      {dir.path + "plain/ttyUSB9", 3},
  };
  for (const Case& c : cases) {
    LineRequest request;
    request.device = c.device;
    bool answered = true;
    int code = 0;
    try {
      OpenSerialLine(request, answered);
    } catch (const RunFailure& failure) {
      code = failure.code;
    }
    EXPECT_EQ(code, c.code) << c.device;
  }
}

}  // namespace

}  // namespace zorb
