#pragma once
// The three mode entries the dispatch calls.
#include <string>
#include <vector>

// The configuration console; ends the program itself.
[[noreturn]] void ConfigConsole();

// The maintenance pass; returns when done. `args` as given to the program.
void RunMaintenance(const std::vector<std::string>& args);

// The door run; ends the program itself.
[[noreturn]] void RunDoor(const std::vector<std::string>& args);
