#include "doorkit/door_kit.h"
#include "text/color_text.h"

// On its own so that a program that never renders to the door needs no door
// kit to link.
const ColorSink kDoorSink = {DoorWrite, DoorWriteLine, DoorSetColor};
