#pragma once
// The files a maintenance pass may touch, taken and put back whole, for the
// benchmarks that run a pass again and again from one state, and what a
// floor of the pass writes.
#include <string>
#include <vector>

namespace zorb {

// The names a pass may touch in LordDir, in the order it writes them: the
// pages from the last one up, 3RDPARTY.DAT last; the loop batch files after
// them.
std::vector<std::string> PassFileNames();

// The bytes of each named file in a directory.
struct ListSnapshot {
  std::vector<std::string> bytes;  // "" for a missing file
  std::vector<bool> present;
};

ListSnapshot TakeSnapshot(const std::string& dir, const std::vector<std::string>& names);

// Puts the files back as they were taken, removing those that were missing.
void RestoreSnapshot(const std::string& dir, const std::vector<std::string>& names,
                     const ListSnapshot& snapshot);

bool SameSnapshot(const ListSnapshot& a, const ListSnapshot& b);

// Fills `expectDir` for a floor of the pass (bench/road_floor maint, the
// Windows floor's maint): the files as the pass left them, and, when it
// changed more than one list file, zorbmove.jnl as the pass writes it first:
// the changed list files' old bytes and their new ones. The bytes the
// changed files hold afterwards are added to `bytesOut`.
void WriteFloorExpectation(const std::string& expectDir, const std::vector<std::string>& names,
                           const ListSnapshot& before, const ListSnapshot& after, long* bytesOut);

}  // namespace zorb
