#pragma once
// ColorTexts rendered to the player through the door kit.
#include "text/color_text.h"

namespace zorb {

// The door I/O layer's DoorWrite, DoorWriteLine and DoorSetColor as a sink.
extern const ColorSink& kDoorSink;

}  // namespace zorb
