/*
 * Replays a maintenance pass's file traffic from finished results: FloorBytes does the reads,
 * ReplaceWholeFile the writes, and the journal brackets the replacements.
 */
#include "bench/floor/maint_floor.h"

#include <fstream>
#include <sstream>

#include "platform/dos_files.h"

using namespace zorb;

std::string FloorBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

int MaintFloor(const std::vector<std::string>& args, char separator,
               bool (*exists)(const std::string& path)) {
  if (args.size() < 3) return 2;
  auto in = [&](const std::string& dir, const std::string& name) { return dir + separator + name; };
  // The bytes are dropped: the read is here for its cost alone.
  FloorBytes(args[2]);
  const std::string journal = in(args[0], "zorbmove.jnl");
  const bool journalled = exists(journal);
  if (journalled) ReplaceWholeFile(in(args[1], "zorbmove.jnl"), FloorBytes(journal));
  for (size_t i = 3; i < args.size(); ++i) {
    const std::string target = in(args[1], args[i]);
    if (!exists(in(args[0], args[i]))) continue;
    const std::string before = exists(target) ? FloorBytes(target) : "";
    const std::string after = FloorBytes(in(args[0], args[i]));
    // A missing target counts as "", which equals an empty expected file; the second test still
    // gets that file created.
    if (after != before || !exists(target)) ReplaceWholeFile(target, after);
  }
  if (journalled) DeleteFile(in(args[1], "zorbmove.jnl"));
  return 0;
}
