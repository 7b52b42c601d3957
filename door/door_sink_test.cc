#include "door/door_sink.h"

#include <gtest/gtest.h>

#include "doorkit/door_kit.h"
#include "doorkit/door_state.h"

namespace zorb {

namespace {

// The door sink is the rendering (tested through a recording sink) wired to
// the door operations: a colour set through it is the door kit's colour.
TEST(DoorSinkTest, SetsColoursThroughTheDoorOperations) {
  const DoorAttr before = gKit.attr;
  WriteColor(kDoorSink, "`@");
  EXPECT_EQ(PcColorOf(gKit.attr), 12);
  kDoorSink.SetColor(3);
  EXPECT_EQ(PcColorOf(gKit.attr), 3);
  gKit.attr = before;
}

}  // namespace

}  // namespace zorb
