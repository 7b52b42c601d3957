#include "door/door_sink.h"

#include "doorkit/door_kit.h"

namespace zorb {

// On its own so that a program that never renders to the door needs no door
// kit to link.
namespace {

struct DoorSink final : ColorSink {
  void Write(std::string_view text) const override { DoorWrite(text); }
  void WriteLine(std::string_view text) const override { DoorWriteLine(text); }
  void SetColor(int pcColor) const override { DoorSetColor(pcColor); }
};

const DoorSink gDoorSink;

}  // namespace

const ColorSink& kDoorSink = gDoorSink;

}  // namespace zorb
