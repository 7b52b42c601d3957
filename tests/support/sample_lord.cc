/*
 * Builds a playable LORD and ZORB pair on disk and gives tests the means to run and watch it.
 * MakeSampleLord writes both directories, then runs the real maintenance program after each batch
 * of modules, so the pages come from ZORB itself. Tests pass the returned paths to LordCommand,
 * start the program and follow it with WaitOnLine. Files are looked up afterwards through
 * FindAnyCase, which ignores the case of names.
 */
#include "tests/support/sample_lord.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dos/batch_percent.h"
#include "dos/command_path.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"
#include "tests/support/clock.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/run_capture.h"

namespace zorb {

namespace {

std::string ModuleLines(const std::vector<SampleModule>& modules) {
  std::string out;
  for (const SampleModule& m : modules) {
    const std::string command = SampleModuleCommand(m), display = SampleModuleDisplay(m);
    // Checked before the module's lines are added, so a bad name stops the set-up with a clear
    // message.
    if (IsOwnLine(command) || IsOwnLine(display))
      throw std::invalid_argument("sample module line holds ZORB's marker word: " + command);
    out += DosText({command, display});
  }
  return out;
}

void Maintain(const SampleLord& lord) {
  CapturedRun run = RunCaptured({lord.zorbDir + "ZORB.EXE", "MAINT"}, lord.zorbDir);
  // RunCaptured reports -1 at its deadline, so a pass that hangs throws here just like one that
  // fails.
  if (run.exitCode != 0) throw std::runtime_error("ZORB.EXE MAINT failed: " + run.output);
}

}  // namespace

const char kSampleModuleProgram[] = "IGM/SAMPLE.EXE";

const std::vector<SampleModule> kPageTwo = {
    {"Cavern_of_Echoes", 0}, {"Old_Mill", 1}, {"Troll_Bridge", 5}, {"Fairy_Ring", 0}};

const char kLordPrompt[] = "Return to the town square";
const char kPagePrompt[] = "What's your pleasure? : [";
const char kModuleGreeting[] = "Press any key to go back";

// {"Old_Mill", 1} gives "IGM/SAMPLE.EXE * Old_Mill 1"; the name keeps its underscore here so that
// it stays one argument.
std::string SampleModuleCommand(const SampleModule& module) {
  return std::string(kSampleModuleProgram) + " * " + module.name + " " +
         std::to_string(module.exitCode);
}

// "Old_Mill" is shown as "`2Old Mill".
std::string SampleModuleDisplay(const SampleModule& module) {
  std::string shown = module.name;
  for (char& c : shown) {
    if (c == '_') c = ' ';
  }
  return "`2" + shown;
}

SampleLord MakeSampleLord(TempDir& dir, const std::vector<SampleModule>& first,
                          const std::vector<SampleModule>& later, const std::string& base) {
  SampleLord lord{dir.path + base + "lord/", dir.path + base + "zorb/"};
  dir.Write(base + "lord/LORD.EXE", "LORD placeholder\r\n");
  std::filesystem::create_directories(lord.lordDir + "IGM");
  // copy_file throws when the target exists, so a TempDir can hold one sample for each `base`.
  std::filesystem::copy_file(ToolPath("sample_module"), lord.lordDir + kSampleModuleProgram);
  dir.Write(
      base + "lord/START.BAT",
      DosText({"@ECHO OFF", "CD " + BatchLiteral(CommandLinePath(lord.lordDir)), "LORDBOOT %1"}));
  dir.Write(base + "lord/3RDPARTY.DAT",
            DosText({"; LORD's Other Places", ""}) + ModuleLines(first));
  std::filesystem::create_directories(lord.zorbDir);
  CopyZorbTo(lord.zorbDir);
  dir.Write(base + "zorb/zorb.cfg", DosText({lord.lordDir, lord.lordDir + "START.BAT", "2"}));
  // The pass needs the program, its configuration and the module list in place, so it comes after
  // all the writes above.
  Maintain(lord);
  if (!later.empty()) {
    // The list is read back from disk, not rebuilt from `first`, so whatever the first pass wrote
    // there stays ahead of the later modules.
    dir.Write(base + "lord/3RDPARTY.DAT",
              dir.Read(base + "lord/3RDPARTY.DAT") + ModuleLines(later));
    Maintain(lord);
  }
  return lord;
}

std::vector<SampleModule> FillerModules() {
  std::vector<SampleModule> modules;
  for (int i = 1; i <= 16; ++i) modules.push_back({"Filler_" + std::to_string(i), 0});
  return modules;
}

std::vector<std::string> LordCommand(const SampleLord& lord, int node, const std::string& line) {
  return {ToolPath("lord"), lord.lordDir, std::to_string(node), line};
}

// Waits in slices of 50 ms and drains the local screen before each one. The last slice may run
// slightly past the deadline; a timeout of 0 returns false without looking.
bool WaitOnLine(PtyPair& line, PtyProcess& local, const std::string& text, int timeoutMs) {
  double deadline = NowMs() + timeoutMs;
  while (NowMs() < deadline) {
    local.Output();
    if (line.WaitFor(text, 50)) return true;
  }
  return false;
}

namespace {

// The stored path of `name` in `dir`, found as ZORB finds it; "" when none.
std::string FindAnyCase(const std::string& dir, const std::string& name) {
  const bool slash = dir.empty() || dir.back() == '/';
  const std::string path = ResolvePath(dir + (slash ? "" : "/") + name);
  std::error_code ignored;
  // symlink_status does not follow links, so a dangling link still counts as present.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored)) ? path : "";
}

}  // namespace

// An empty file also gives ""; ExistsAnyCase tells the two apart.
std::string ReadAnyCase(const std::string& dir, const std::string& name) {
  std::string path = FindAnyCase(dir, name);
  if (path.empty()) return "";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool ExistsAnyCase(const std::string& dir, const std::string& name) {
  return !FindAnyCase(dir, name).empty();
}

}  // namespace zorb
