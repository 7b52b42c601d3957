#pragma once
// What the door kit knows beyond the settings of door/door_io.h: for the
// kit's test door and for diagnostics.
#include <string>

#include "doorkit/caller_data.h"
#include "doorkit/control_file.h"

// The caller's data as DoorInit settled it (allowance already cut to MAXTIME).
const CallerData& DoorCaller();

// The control file's settings as DoorInit read them.
const ControlSettings& DoorControl();

// True when the player sits at the local console (no line is open).
bool DoorIsLocalLogon();

// The last-name slot shown after DoorUserName on the status line.
std::string DoorLastName();

// The PC colour number the kit takes as current.
int DoorCurrentColor();
