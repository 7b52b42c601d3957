#pragma once
// Appends the record of how a door run ended to ERROR.LOG in the current
// directory (and shows part of it on the local screen). Reads CurrentExit();
// marks a failure as reported.
void WriteErrorLog();
