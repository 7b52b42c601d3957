#include "door/door_sink.h"

#include "doorkit/door_kit.h"

// On its own so that a program that never renders to the door needs no door
// kit to link.
const ColorSink kDoorSink = {DoorWrite, DoorWriteLine, DoorSetColor};
