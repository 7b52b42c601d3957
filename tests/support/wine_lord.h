#pragma once
// A LORD directory for the Windows build under wine: the same sample as
// sample_lord.h (LORD.EXE, START.BAT, 3RDPARTY.DAT of sample modules, ZORB
// in a home of its own and the pages its maintenance pass makes), with
// Windows paths on wine's drive Z: in zorb.cfg and in the modules' commands,
// build-win32/ZORB.EXE, and the Windows sample module as LORD's IGM.
#include <string>
#include <vector>

#include "tests/support/sample_lord.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace zorb {

struct WineLord {
  std::string lordDir;     // dir + "lord/" (the Linux path)
  std::string zorbDir;     // dir + "zorb/", holding ZORB.EXE and zorb.cfg
  std::string lordWinDir;  // the same as Z:\...\lord\, as LORD and cmd see it
};

// Makes the sample in `dir` with two open places, as MakeSampleLord does:
// 3RDPARTY.DAT with the `first` modules, ZORB.EXE MAINT under wine, then
// the `later` modules appended and a second pass. With `maintain` false no
// pass runs and nothing is appended.
// With `base` (a path relative to `dir`, ending in "/") both directories
// lie there instead, as "C:\BBS Doors\" would hold them.
WineLord MakeWineLord(TempDir& dir, const std::vector<SampleModule>& first,
                      const std::vector<SampleModule>& later, bool maintain = true,
                      const std::string& base = "");

// The command line of 3RDPARTY.DAT that runs `module` through the Windows
// sample module in LORD's IGM directory ("*" for the node). It names the
// module relative to LORD's directory, where LORD runs its commands: a path
// with the word ZORB in it (a temporary directory's) would make the line
// one of ZORB's own.
std::string WineModuleCommand(const SampleModule& module);

// Runs ZORB.EXE MAINT of the sample under wine; its exit code.
int WineMaintain(const WineLord& lord);

// Writes NODE<node>.DAT and INFO.<node> in `lordDir` for a player on the
// door's standard input and output (COMDEVICE STDIO), as the LORD stand-in
// writes them for such a node.
void WriteStdioNodeFiles(TempDir& dir, const std::string& lordSub, int node);

}  // namespace zorb
