/*
 * Builds a LORD directory and a ZORB home side by side in a temporary directory and can run
 * ZORB.EXE MAINT over them. Files are created through Linux paths, while START.BAT and zorb.cfg
 * hold the Z: form that programs under wine read. A pass that exits nonzero ends the setup with an
 * exception.
 */
#include "tests/support/wine_lord.h"

#include <filesystem>
#include <stdexcept>

#include "dos/batch_percent.h"
#include "dos/command_path.h"
#include "tests/support/list_files.h"

namespace zorb {

namespace {

std::string WineModuleLines(const std::vector<SampleModule>& modules) {
  std::string out;
  for (const SampleModule& m : modules)
    out += DosText({WineModuleCommand(m), SampleModuleDisplay(m)});
  return out;
}

}  // namespace

// Name "Game" with exit code 3 gives IGM\Sample.exe * Game 3; the copy on disk is SAMPLE.EXE,
// which wine finds without regard to case.
std::string WineModuleCommand(const SampleModule& module) {
  return "IGM\\Sample.exe * " + module.name + " " + std::to_string(module.exitCode);
}

int WineMaintain(const WineLord& lord) {
  PipedRun run = RunUnderWine({lord.zorbDir + "ZORB.EXE", "MAINT"}, lord.zorbDir);
  return run.exitCode;
}

WineLord MakeWineLord(TempDir& dir, const std::vector<SampleModule>& first,
                      const std::vector<SampleModule>& later, bool maintain,
                      const std::string& base) {
  WineLord lord{dir.path + base + "lord/", dir.path + base + "zorb/",
                WinePath(dir.path + base + "lord/")};
  dir.Write(base + "lord/LORD.EXE", "LORD placeholder\r\n");
  // %1 stays outside BatchLiteral so that cmd still replaces it with the batch file's argument.
  dir.Write(base + "lord/START.BAT",
            DosText({"@ECHO OFF", "CD " + BatchLiteral(CommandLinePath(lord.lordWinDir)),
                     "LORDBOOT %1"}));
  dir.Write(base + "lord/3RDPARTY.DAT",
            DosText({"; LORD's Other Places", ""}) + WineModuleLines(first));
  std::filesystem::create_directories(lord.lordDir + "IGM");
  std::filesystem::copy_file(WinToolPath("sample_module"), lord.lordDir + "IGM/SAMPLE.EXE");
  std::filesystem::create_directories(lord.zorbDir);
  std::filesystem::copy_file(WinZorbExe(), lord.zorbDir + "ZORB.EXE");
  // Unlike in START.BAT, the paths go in as they are, without BatchLiteral.
  dir.Write(base + "zorb/zorb.cfg", DosText({lord.lordWinDir, lord.lordWinDir + "START.BAT", "2"}));
  if (!maintain) return lord;
  if (WineMaintain(lord) != 0) throw std::runtime_error("ZORB.EXE MAINT failed under wine");
  if (!later.empty()) {
    // The list is read back because the first pass has rewritten it; the later modules must follow
    // what that pass left.
    dir.Write(base + "lord/3RDPARTY.DAT",
              dir.Read(base + "lord/3RDPARTY.DAT") + WineModuleLines(later));
    if (WineMaintain(lord) != 0) throw std::runtime_error("ZORB.EXE MAINT failed under wine");
  }
  return lord;
}

// `lordSub` is relative to `dir` and ends in "/": "lord/" with node 4 gives lord/NODE4.DAT and
// lord/INFO.4.
void WriteStdioNodeFiles(TempDir& dir, const std::string& lordSub, int node) {
  std::string n = std::to_string(node);
  std::string name = "Player " + n;
  dir.Write(lordSub + "NODE" + n + ".DAT",
            DosText({"; Door control file of LORD node " + n, "BBSNAME The ZORB Demo BBS",
                     "SYSOPFIRST Demo", "SYSOPLAST Sysop", "STATUS ON", "BBSTYPE DOORSYS",
                     "COMPORT 1", "COMDEVICE STDIO"}));
  dir.Write(lordSub + "INFO." + n,
            DosText({n, "1", "1", "0", "60", name, name, "0", "1", "38400", "0"}));
}

}  // namespace zorb
