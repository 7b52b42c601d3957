#pragma once
// What the benchmarks' floors share, on both hosts (road_floor, and
// wine_floor under wine): reading a file's bytes, and the floor of the
// maintenance pass.
#include <string>
#include <vector>

// The bytes of the file at `path` ("" when it cannot be read).
std::string FloorBytes(const std::string& path);

// The floor of a maintenance pass: args are EXPECTDIR LORDDIR INPUT NAME...;
// reads INPUT and each LORDDIR/NAME, and replaces those whose bytes differ
// from EXPECTDIR/NAME, in the order named; when EXPECTDIR holds
// zorbmove.jnl, it is written to LORDDIR first and removed last, as the pass
// writes its journal. Paths are joined with the host's `separator`; `exists`
// is the host's own test for a file. Files are replaced with ZORB's own
// atomic replace, so the floor pays the same flushes to disk. 0, or 2 for too
// few arguments.
int MaintFloor(const std::vector<std::string>& args, char separator,
               bool (*exists)(const std::string& path));
