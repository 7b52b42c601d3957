#include "door/door_sink.h"

#include <gtest/gtest.h>

#include "doorkit/door_kit.h"

namespace {

// The door sink is the local sink's rendering (tested through a recording
// sink) wired to the door operations.
TEST(DoorSinkTest, WritesThroughTheDoorOperations) {
  EXPECT_EQ(kDoorSink.write, &DoorWrite);
  EXPECT_EQ(kDoorSink.writeLine, &DoorWriteLine);
  EXPECT_EQ(kDoorSink.setColor, &DoorSetColor);
}

}  // namespace
