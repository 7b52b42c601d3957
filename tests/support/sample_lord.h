#pragma once
// A LORD directory with ZORB installed beside it, for the end-to-end tests of
// the whole road: LORD.EXE, START.BAT, 3RDPARTY.DAT whose modules run the
// sample module, a copy of ZORB.EXE with its zorb.cfg, and the pages that
// ZORB.EXE MAINT makes of them. Also the helpers to play it on a pty.
#include <string>
#include <vector>

#include "tests/support/plain_text.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace zorb {

// Where the sample set-up puts the sample module, relative to LORD's
// directory, as an installer would: the command lines never hold the
// checkout's path, so wherever it lies (also under a directory whose name
// holds ZORB's marker word) they are plain module lines.
extern const char kSampleModuleProgram[];

// One sample module: it records "<name> ran on node <node>" in MODULES.LOG,
// greets the player, waits for a key and ends with `exitCode`.
struct SampleModule {
  std::string name;  // one word; "_" shown as a blank
  int exitCode = 0;
};

// The command line of 3RDPARTY.DAT that runs `module` ("*" for the node).
std::string SampleModuleCommand(const SampleModule& module);

// The display line of `module`: "`2" and its name with blanks.
std::string SampleModuleDisplay(const SampleModule& module);

struct SampleLord {
  std::string lordDir;  // dir + "lord/"
  std::string zorbDir;  // dir + "zorb/", holding ZORB.EXE and zorb.cfg
};

// Makes the sample in `dir` with two open places: the sample module copied
// into LORD's directory, 3RDPARTY.DAT with the `first` modules, a
// maintenance pass, then the `later` modules appended and a second pass.
// Throws when a module's command or display line would be one of ZORB's own
// lines, which no pass would ever move. Sixteen first modules fill LORD's menu and page 1; the
// later ones then make page 2, with page entries for both pages in LORD's menu.
// With `base` (a path relative to `dir`, ending in "/") both directories
// lie there instead, as "C:\BBS Doors\" would hold them.
SampleLord MakeSampleLord(TempDir& dir, const std::vector<SampleModule>& first,
                          const std::vector<SampleModule>& later, const std::string& base = "");

// Sixteen modules named Filler_1 to Filler_16, ending with 0.
std::vector<SampleModule> FillerModules();

// A second page for the sample (MakeSampleLord's `later`): modules that end
// with 0, 1 and 5.
extern const std::vector<SampleModule> kPageTwo;

// What the sample's programs show when they wait for the player: LORD's
// Other Places menu, ZORB's page, the sample module.
extern const char kLordPrompt[];
extern const char kPagePrompt[];
extern const char kModuleGreeting[];

// The LORD stand-in for `node` with the player on `line` (a device path).
std::vector<std::string> LordCommand(const SampleLord& lord, int node, const std::string& line);

// Waits for `text` on the player's line while taking what the node's local
// screen shows, so that a full terminal never stops the programs.
bool WaitOnLine(PtyPair& line, PtyProcess& local, const std::string& text, int timeoutMs = 15000);

// The bytes of the file `name` in `dir` found without regard to case ("" when
// there is none), and whether there is one.
std::string ReadAnyCase(const std::string& dir, const std::string& name);
bool ExistsAnyCase(const std::string& dir, const std::string& name);

}  // namespace zorb
