// The fault sweep: every ZORB function that writes a sysop's file is run
// through the real program (its fault-sweep copy, build/fault/ZORB.EXE) once
// with each of its file operations failing in turn, and once with the process
// killed just before each of them. After every such run, every file must hold
// its old content or its new one (the maintenance pass, which moves modules
// between files, may leave a module in two files but never in none), and no
// line that the function keeps may be gone. What a cut maintenance pass left
// is then handed to the next pass as it is and after each of eight edits (a
// module appended, deleted by hand or by the module manager's delete, moved
// into another file, and 3RDPARTY.DAT sorted, reversed or a module moved
// within it), and every module must end listed as often as it should be.
// The tables of the sweep are printed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"
#include "sysop_console/module_manager.h"
#include "tests/support/child_process.h"
#include "tests/support/info_file.h"
#include "tests/support/paths.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

namespace fs = std::filesystem;

constexpr int kFaultCode = 101;  // "Disk write error"
constexpr int kKilled = 128 + 9;

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the program with `keys` waiting on its standard input, which stays
// open until the program ends (for a door run it is the player's line, whose
// end would be a lost connection), and its output in `outputPath`. Returns
// the exit code, 128 + the signal that ended it, or -1 at the deadline.
int Spawn(const std::vector<std::string>& argv, const std::string& workDir, const std::string& keys,
          const std::string& outputPath, int deadlineMs) {
  int in[2];
  if (pipe2(in, O_CLOEXEC) != 0) return -1;
  const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // No controlling terminal: no local screen, no local keyboard.
  const int pid = StartChild(argv, {.workDir = workDir, .in = in[0], .out = out, .err = out});
  close(in[0]);
  if (out >= 0) close(out);
  // A few keys fit in the pipe at once. A run killed at its first file
  // operation may be gone before they are written: the write then fails
  // (EPIPE) instead of killing the sweep with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  if (write(in[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    kill(pid, SIGKILL);
  }
  const int exitCode = WaitChild(pid, deadlineMs);
  close(in[1]);
  return exitCode;
}

// The bytes with the placeholder of TakeSnapshot replaced by `root`.
std::string WithRoot(std::string bytes, const std::string& root) {
  const std::string mark = "<root>/";
  for (size_t at = bytes.find(mark); at != std::string::npos; at = bytes.find(mark, at)) {
    bytes.replace(at, mark.size(), root);
    at += root.size();
  }
  return bytes;
}

// Every file a run may touch, by its path below the run's root; ERROR.LOG
// (a log that only grows) and the fault point's own files are left out.
using Snapshot = std::map<std::string, std::string>;

Snapshot TakeSnapshot(const std::string& root) {
  Snapshot files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (name == "ERROR.LOG" || name == "ZORB.EXE" || name == "output" ||
        name.rfind("zorb.fault", 0) == 0) {
      continue;
    }
    // Files name the root (LordDir, page entries): compared without it, the
    // runs of the sweep, each in its own root, compare with one baseline.
    std::string bytes = ReadFile(entry.path().string());
    for (size_t at = bytes.find(root); at != std::string::npos; at = bytes.find(root, at)) {
      bytes.replace(at, root.size(), "<root>/");
      at += 7;
    }
    files[fs::relative(entry.path(), root).string()] = bytes;
  }
  return files;
}

// The lines of `from` that `to` lacks, counted with their repetitions.
int MissingLines(const std::vector<std::string>& from, const std::vector<std::string>& to) {
  std::multiset<std::string> left(to.begin(), to.end());
  int missing = 0;
  for (const std::string& line : from) {
    auto at = left.find(line);
    if (at == left.end()) {
      ++missing;
    } else {
      left.erase(at);
    }
  }
  return missing;
}

// The lines kept by the function: in both the old and the new content.
std::vector<std::string> KeptLines(const std::string& before, const std::string& after) {
  std::multiset<std::string> later;
  for (const std::string& line : SplitTextLines(after)) later.insert(line);
  std::vector<std::string> kept;
  for (const std::string& line : SplitTextLines(before)) {
    auto at = later.find(line);
    if (at != later.end()) {
      kept.push_back(line);
      later.erase(at);
    }
  }
  return kept;
}

bool IsListFile(const std::string& path);

// Every module (command line and display line) of the list files, counted;
// the page entries are ZORB's own and left out.
std::map<std::string, int> ListedModules(const std::map<std::string, std::string>& files) {
  std::map<std::string, int> count;
  for (const auto& [path, bytes] : files) {
    if (!IsListFile(path)) continue;
    for (const ModuleEntry& entry :
         PairEntryLines(ParseModuleList(SplitTextLines(bytes)).entryLines)) {
      if (!IsOwnLine(entry.commandLine)) ++count[entry.commandLine + "\n" + entry.displayLine];
    }
  }
  return count;
}

bool IsListFile(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  std::transform(name.begin(), name.end(), name.begin(), ::toupper);
  return name.rfind("3RDPARTY.DA", 0) == 0 && name.size() == 12;
}

// One function under the sweep: the files it starts from, how the program is
// started for it, and what a run without a fault ends with.
struct Scenario {
  std::string function;
  std::function<void(const std::string& root)> setUp;
  std::vector<std::string> args;
  std::string keys;
  std::string workDir;  // below the root
  int exitCode;
  bool movesLines = false;  // the maintenance pass: lines travel between list files
  // ZORB's own hand-off files that a run cut short by a failure removes
  // instead, so that the batch loop finds nothing stale to run.
  std::set<std::string> removedOnFailure = {};
};

// The minutes a door run writes back may be one less when the run spans the
// turn of a minute; that line is compared without them.
std::string Normalised(const std::string& path, const std::string& bytes) {
  if (fs::path(path).filename().string() != "INFO.1") return bytes;
  std::vector<std::string> lines = SplitTextLines(bytes);
  if (lines.size() >= 5 && (lines[4] == "29" || lines[4] == "30")) lines[4] = "minutes";
  return JoinTextLines(lines);
}

struct RunResult {
  int exitCode = -1;
  long operations = -1;  // file operations the run made, -1 when it did not say
  std::string output;
  Snapshot files;
};

struct Verdict {
  int linesLost = 0;
  int tornFiles = 0;  // files that hold neither their old nor their new content
  // The maintenance pass, after the next pass put right what a cut one left:
  int linesDoubled = 0;  // module copies more than the sysop listed
  int linesDropped = 0;  // copies fewer, the module still listed elsewhere
  bool sameAsUninterrupted = true;
  std::string detail;
};

// Each module `listed` says how often to expect against its copies in the
// files `now`: the module lines lost, dropped and doubled, named in the
// verdict's detail.
Verdict CountModuleCopies(const std::map<std::string, int>& listed, const Snapshot& now) {
  Verdict verdict;
  const std::map<std::string, int> healed = ListedModules(now);
  for (const auto& [module, count] : listed) {
    const auto at = healed.find(module);
    const int copies = at == healed.end() ? 0 : at->second;
    if (copies == 0) verdict.linesLost += 2 * count;
    if (copies > 0 && copies < count) verdict.linesDropped += 2 * (count - copies);
    if (copies > count) verdict.linesDoubled += 2 * (copies - count);
  }
  for (const auto& [module, copies] : healed) {
    if (listed.count(module) == 0) verdict.linesDoubled += 2 * copies;
  }
  if (verdict.linesLost > 0) verdict.detail += " module lines lost";
  if (verdict.linesDropped > 0) verdict.detail += " module lines dropped";
  if (verdict.linesDoubled > 0) verdict.detail += " module lines doubled";
  return verdict;
}

class FaultSweepTest : public ::testing::Test {
 protected:
  TempDir base;

  static std::string Lord(const std::string& root) { return root + "lord/"; }

  static void WriteConfig(const std::string& root) {
    WriteFile(root + "home/zorb.cfg", JoinTextLines({Lord(root), Lord(root) + "START.BAT", "2"}));
  }

  static std::vector<std::string> Module(int n) {
    return {"/srv/igm/game" + std::to_string(n) + ".exe *", "`2Game `0" + std::to_string(n)};
  }

  static std::vector<std::string> Modules(int from, int to) {
    std::vector<std::string> lines;
    for (int n = from; n <= to; ++n) {
      for (const std::string& line : Module(n)) lines.push_back(line);
    }
    return lines;
  }

  static std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  static std::string PageEntry(const std::string& root, int page) {
    return "call " + Lord(root) + "zorb" + std::to_string(page) + ".bat * " + std::to_string(page);
  }

  // LORD's batch file with ZORB installed in front of its boot line.
  static std::vector<std::string> InstalledBatch(const std::string& root) {
    return {"@echo off",
            "cd " + Lord(root).substr(0, Lord(root).size() - 1),
            "cd " + root + "home",
            "ZORB.EXE MAINT",
            "cd " + Lord(root).substr(0, Lord(root).size() - 1),
            "lordboot.exe /L",
            "LORDBOOT",
            "cd \\"};
  }

  // 3RDPARTY.DAT and two pages of an installed ZORB, with loop batch files.
  static void WriteInstalledLists(const std::string& root) {
    const std::string lord = Lord(root);
    WriteFile(lord + "3RDPARTY.DAT",
              JoinTextLines(Join({{"; LORD's other places", ""},
                                  {PageEntry(root, 1), "`2Deep Forest"},
                                  {PageEntry(root, 2), "`2Deep Forest`%: `0North"},
                                  Modules(1, 5)})));
    WriteFile(lord + "3rdparty.da1", JoinTextLines(Modules(11, 19)));
    WriteFile(lord + "3rdparty.da2", JoinTextLines(Modules(21, 23)));
    for (const char* bat : {"zorb1.bat", "zorb2.bat"}) {
      WriteFile(lord + bat,
                JoinTextLines({":START", "@ECHO OFF", root + "home/zorb.exe DOOR %1 %2"}));
    }
    WriteFile(lord + "START.BAT", JoinTextLines(InstalledBatch(root)));
  }

  std::vector<Scenario> Scenarios() {
    std::vector<Scenario> all;
    all.push_back(
        {"order repair, new page entry, surplus over two pages, a module listed twice",
         [](const std::string& root) {
           WriteConfig(root);
           const std::string lord = Lord(root);
           // Out of order, over its room, page 1 nearly full: an order
           // repair, a new page entry and a surplus down two pages.
           // Module 7 heads the surplus and also ends page 1: the
           // sysop lists it twice, and twice it stays.
           WriteFile(lord + "3RDPARTY.DAT",
                     JoinTextLines(Join({{"; IGMs"},
                                         Module(0),
                                         {PageEntry(root, 1), "`2Deep Forest"},
                                         Modules(1, 12)})));
           WriteFile(lord + "3rdparty.da1", JoinTextLines(Join({Modules(21, 27), Module(7)})));
           WriteFile(lord + "zorb1.bat", JoinTextLines({":START"}));
         },
         {"MAINT"},
         "",
         "home",
         0,
         true});
    all.push_back({"60 modules: seven pages, their entries in LORD's menu",
                   [](const std::string& root) {
                     WriteConfig(root);
                     WriteFile(Lord(root) + "3RDPARTY.DAT",
                               JoinTextLines(Join({{"; IGMs"}, Modules(1, 60)})));
                   },
                   {"MAINT"},
                   "",
                   "home",
                   0,
                   true});
    all.push_back({"install",
                   [](const std::string& root) {
                     WriteConfig(root);
                     WriteFile(Lord(root) + "START.BAT",
                               JoinTextLines({"@echo off", "cd " + Lord(root), "LORDBOOT",
                                              "rem LORDBOOT twice", "LORDBOOT /L", "cd \\"}));
                   },
                   {"CONFIG"},
                   "I Q",
                   "home",
                   0});
    for (const auto& [level, key] : std::vector<std::pair<std::string, std::string>>{
             {"minor", "M"}, {"regular", "U"}, {"total", "T"}}) {
      all.push_back({"uninstall " + level,
                     [](const std::string& root) {
                       WriteConfig(root);
                       WriteInstalledLists(root);
                     },
                     {"CONFIG"},
                     "U" + key + " Q",
                     "home",
                     0});
    }
    all.push_back({"module deletion",
                   [](const std::string& root) {
                     WriteConfig(root);
                     WriteInstalledLists(root);
                   },
                   {"CONFIG"},
                   "TD14\nQQ",
                   "home",
                   0});
    all.push_back({"open places (zorb.cfg)",
                   [](const std::string& root) { WriteConfig(root); },
                   {"CONFIG"},
                   "C5\nQ",
                   "home",
                   0});
    const auto door = [](const std::string& root) {
      WriteConfig(root);
      const std::string lord = Lord(root);
      // The player's line is the program's standard input and output.
      WriteFile(lord + "NODE1.DAT", JoinTextLines({"; node 1", "BBSNAME Fault Sweep BBS",
                                                   "STATUS ON", "COMDEVICE STDIO"}));
      std::vector<std::string> info =
          InfoFileLines({.line1 = "7", .name = "Sweeper", .statusName = "Sweeper One"});
      info.push_back("beyond line 14");
      WriteFile(lord + "INFO.1", JoinTextLines(info));
      WriteFile(lord + "3rdparty.da2",
                JoinTextLines(Join({{PageEntry(root, 1), "`2Deep Forest"}, Modules(21, 23)})));
      WriteFile(lord + "out.7", JoinTextLines({"`2Game `021"}));
      WriteFile(lord + "run1.bat", JoinTextLines({"/srv/igm/game21.exe 1"}));
    };
    all.push_back({"door: choice, run batch, INFO",
                   door,
                   {"DOOR", "1", "2"},
                   "2",
                   "lord",
                   1,
                   false,
                   {"lord/run1.bat"}});
    all.push_back({"door: quit, choice file, INFO",
                   door,
                   {"DOOR", "1", "2"},
                   "Q",
                   "lord",
                   0,
                   false,
                   {"lord/run1.bat"}});
    return all;
  }

  // Lays out a fresh root for the scenario and runs the program with the
  // fault point given (0: none).
  RunResult Run(const Scenario& scenario, const std::string& root, long nth, bool kill) {
    fs::remove_all(root);
    fs::create_directories(root + "home");
    scenario.setUp(root);
    RunResult result;
    const std::string exe = root + "home/ZORB.EXE";
    std::error_code linked;
    fs::create_hard_link(BinaryDir() + "fault/ZORB.EXE", exe, linked);
    if (linked) fs::copy_file(BinaryDir() + "fault/ZORB.EXE", exe);
    WriteFile(root + "home/zorb.fault",
              std::to_string(nth) + " " + std::to_string(kFaultCode) + " " + (kill ? "1" : "0"));
    std::vector<std::string> argv = {exe};
    argv.insert(argv.end(), scenario.args.begin(), scenario.args.end());
    result.exitCode = Spawn(argv, root + scenario.workDir, scenario.keys, root + "output", 60000);
    result.output = ReadFile(root + "output");
    const std::string count = ReadFile(root + "home/zorb.fault.count");
    if (!count.empty()) result.operations = std::stol(count);
    result.files = TakeSnapshot(root);
    return result;
  }

  static Verdict Judge(const Scenario& scenario, bool failed, const Snapshot& before,
                       const Snapshot& after, const Snapshot& now) {
    Verdict verdict;
    std::set<std::string> paths;
    for (const Snapshot* s : {&before, &after, &now}) {
      for (const auto& [path, bytes] : *s) paths.insert(path);
    }
    std::vector<std::string> listLinesBefore, listLinesNow;
    for (const std::string& path : paths) {
      const auto was = before.find(path), will = after.find(path), is = now.find(path);
      if (scenario.movesLines && IsListFile(path)) {
        if (was != before.end()) {
          for (const std::string& line : SplitTextLines(was->second))
            listLinesBefore.push_back(line);
        }
        if (is != now.end()) {
          for (const std::string& line : SplitTextLines(is->second)) listLinesNow.push_back(line);
        }
        continue;
      }
      // The pass's own record of a cut pass, which the next pass finishes,
      // and the lists' lock that a killed run (a pass, an uninstall, a
      // deletion) leaves, which the next taker takes over. A run that fails
      // lets go of the lock like any other.
      if (scenario.movesLines && path == "lord/zorbmove.jnl") continue;
      if (path == "lord/zorbpass.lck" && (scenario.movesLines || !failed)) continue;
      const auto state = [&](const Snapshot& s, Snapshot::const_iterator at) {
        return at == s.end() ? std::optional<std::string>()
                             : std::optional<std::string>(Normalised(path, at->second));
      };
      const std::optional<std::string> old = state(before, was), fresh = state(after, will),
                                       current = state(now, is);
      if (current == old || current == fresh) continue;
      if (!current && failed && scenario.removedOnFailure.count(path) == 1) continue;
      ++verdict.tornFiles;
      verdict.detail += " torn:" + path;
      const int lost = MissingLines(KeptLines(old.value_or(""), fresh.value_or("")),
                                    SplitTextLines(current.value_or("")));
      verdict.linesLost += lost;
    }
    if (scenario.movesLines) {
      // Page entries are ZORB's own; every other line must be somewhere.
      std::vector<std::string> modules;
      for (const std::string& line : listLinesBefore) {
        if (!line.empty() && line[0] != ';') modules.push_back(line);
      }
      const int lost = MissingLines(modules, listLinesNow);
      if (lost > 0) verdict.detail += " module lines in no list file";
      verdict.linesLost += lost;
    }
    return verdict;
  }

  // What the next pass made of a cut one, against the files of an
  // uninterrupted pass: every module as many times as before, and the same
  // bytes in every file.
  static Verdict JudgeHealed(const Snapshot& before, const Snapshot& after, const Snapshot& now) {
    Verdict verdict = CountModuleCopies(ListedModules(before), now);
    verdict.sameAsUninterrupted = now == after;
    if (!verdict.sameAsUninterrupted) verdict.detail += " files not those of an uninterrupted pass";
    return verdict;
  }
};

// A change made by hand (or by a module's installer) to the lists a cut
// pass left, before the next pass: it changes the files and the number of
// times each module should then be listed.
struct ListEdit {
  std::string name;
  std::function<void(Snapshot& files, std::map<std::string, int>& listed)> apply;
};

// The snapshot's path of a list file by its upper-case name ("" when none).
std::string ListPath(const Snapshot& files, const std::string& upperName) {
  for (const auto& [path, bytes] : files) {
    std::string name = fs::path(path).filename().string();
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    if (IsListFile(path) && name == upperName) return path;
  }
  return "";
}

// Takes module `which` (0: the first, -1: the last) that is no page entry out
// of the file's lines; the module's key as ListedModules gives it, "" when
// the file holds no module.
std::string TakeModule(std::vector<std::string>& lines, int which) {
  std::vector<std::size_t> entry;  // indexes of the entry lines
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsCommentLine(lines[i])) entry.push_back(i);
  }
  std::vector<std::size_t> modules;  // the first entry line of each module
  for (std::size_t e = 0; e + 1 < entry.size(); e += 2) {
    if (!IsOwnLine(lines[entry[e]])) modules.push_back(e);
  }
  if (modules.empty()) return "";
  const std::size_t e = which < 0 ? modules.back() : modules.front();
  const std::string key = lines[entry[e]] + "\n" + lines[entry[e + 1]];
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(entry[e + 1]));
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(entry[e]));
  return key;
}

void AppendModule(Snapshot& files, const std::string& path, const std::string& key) {
  std::vector<std::string> lines = SplitTextLines(files[path]);
  lines.push_back(key.substr(0, key.find('\n')));
  lines.push_back(key.substr(key.find('\n') + 1));
  files[path] = JoinTextLines(lines);
}

// What a deletion from the lists a cut pass left leaves to be listed: a copy
// taken out of a module the cut left in two files is the second copy (the
// one CHECK tells the sysop to delete), never the module; any other copy
// taken out is one copy fewer.
void CountDeleted(const Snapshot& cut, const Snapshot& edited, std::map<std::string, int>& listed) {
  const std::map<std::string, int> was = ListedModules(cut), is = ListedModules(edited);
  for (const auto& [key, copies] : was) {
    const auto now = is.find(key);
    const int dropped = copies - (now == is.end() ? 0 : now->second);
    const int doubled = std::max(0, copies - listed[key]);
    listed[key] -= std::max(0, dropped - doubled);
    if (listed[key] <= 0) listed.erase(key);
  }
}

// Deletes the last module the module manager lists for the file, as its
// delete does it (DeleteModuleLines).
void ManagerDeletesLast(Snapshot& files, std::map<std::string, int>& listed,
                        const std::string& path) {
  if (path.empty()) return;
  const std::vector<std::string> lines = SplitTextLines(files[path]);
  const std::vector<ManagerEntry> entries = PairManagerEntries(TakeModuleLines(lines), path);
  if (entries.empty()) return;
  const Snapshot cut = files;
  files[path] = JoinTextLines(DeleteModuleLines(lines, entries.back().lineNumber));
  CountDeleted(cut, files, listed);
}

// Puts 3RDPARTY.DAT's pairs of entry lines in another order, its comment
// lines on top: the same modules, listed as often.
void ReorderThirdParty(Snapshot& files,
                       const std::function<void(std::vector<ModuleEntry>&)>& order) {
  const std::string path = ListPath(files, "3RDPARTY.DAT");
  const ModuleListFile file = ParseModuleList(SplitTextLines(files[path]));
  std::vector<ModuleEntry> pairs = PairEntryLines(file.entryLines);
  order(pairs);
  std::vector<std::string> lines = file.commentLines;
  for (const ModuleEntry& pair : pairs) {
    lines.push_back(pair.commandLine);
    lines.push_back(pair.displayLine);
  }
  files[path] = JoinTextLines(lines);
}

// The highest page file's path ("" when there is none).
std::string LastPagePath(const Snapshot& files) {
  for (int page = kLastPage; page >= 1; --page) {
    const std::string path = ListPath(files, "3RDPARTY.DA" + std::to_string(page));
    if (!path.empty()) return path;
  }
  return "";
}

std::vector<ListEdit> ListEdits() {
  return {
      {"none", nullptr},
      {"an installer appends a module to 3RDPARTY.DAT",
       [](Snapshot& files, std::map<std::string, int>& listed) {
         const std::string key = "/srv/igm/installed.exe *\n`2Newly Installed";
         AppendModule(files, ListPath(files, "3RDPARTY.DAT"), key);
         ++listed[key];
       }},
      {"the sysop deletes 3RDPARTY.DAT's last module",
       [](Snapshot& files, std::map<std::string, int>& listed) {
         const std::string path = ListPath(files, "3RDPARTY.DAT");
         const Snapshot cut = files;
         std::vector<std::string> lines = SplitTextLines(files[path]);
         TakeModule(lines, -1);
         files[path] = JoinTextLines(lines);
         CountDeleted(cut, files, listed);
       }},
      {"the sysop moves page 1's first module into 3RDPARTY.DAT (or 3RDPARTY.DAT's last into "
       "page 1)",
       [](Snapshot& files, std::map<std::string, int>&) {
         const std::string dat = ListPath(files, "3RDPARTY.DAT");
         std::string page = ListPath(files, "3RDPARTY.DA1");
         std::vector<std::string> pageLines =
             page.empty() ? std::vector<std::string>() : SplitTextLines(files[page]);
         std::string key = TakeModule(pageLines, 0);
         if (!key.empty()) {
           files[page] = JoinTextLines(pageLines);
           AppendModule(files, dat, key);
           return;
         }
         std::vector<std::string> datLines = SplitTextLines(files[dat]);
         key = TakeModule(datLines, -1);
         files[dat] = JoinTextLines(datLines);
         if (page.empty()) page = "lord/3rdparty.da1";
         AppendModule(files, page, key);
       }},
      {"the sysop sorts 3RDPARTY.DAT's pairs",
       [](Snapshot& files, std::map<std::string, int>&) {
         ReorderThirdParty(files, [](std::vector<ModuleEntry>& pairs) {
           std::sort(pairs.begin(), pairs.end(), [](const ModuleEntry& a, const ModuleEntry& b) {
             return a.commandLine < b.commandLine;
           });
         });
       }},
      {"the sysop reverses 3RDPARTY.DAT's pairs",
       [](Snapshot& files, std::map<std::string, int>&) {
         ReorderThirdParty(files, [](std::vector<ModuleEntry>& pairs) {
           std::reverse(pairs.begin(), pairs.end());
         });
       }},
      {"the sysop moves 3RDPARTY.DAT's first module to its end",
       [](Snapshot& files, std::map<std::string, int>&) {
         ReorderThirdParty(files, [](std::vector<ModuleEntry>& pairs) {
           const auto first = std::find_if(pairs.begin(), pairs.end(), [](const ModuleEntry& pair) {
             return !IsOwnLine(pair.commandLine);
           });
           if (first != pairs.end()) std::rotate(first, first + 1, pairs.end());
         });
       }},
      {"the module manager deletes 3RDPARTY.DAT's last module",
       [](Snapshot& files, std::map<std::string, int>& listed) {
         ManagerDeletesLast(files, listed, ListPath(files, "3RDPARTY.DAT"));
       }},
      {"the module manager deletes the last page's last module",
       [](Snapshot& files, std::map<std::string, int>& listed) {
         ManagerDeletesLast(files, listed, LastPagePath(files));
       }},
  };
}

// What the next pass made of a cut one and an edit: each module listed as
// often as `listed` says, and no journal left.
Verdict JudgeEdited(const std::map<std::string, int>& listed, const Snapshot& now) {
  Verdict verdict = CountModuleCopies(listed, now);
  if (now.count("lord/zorbmove.jnl") > 0) verdict.detail += " journal left";
  // Every page that holds modules has its entry in 3RDPARTY.DAT, and every
  // entry there leads to a page that holds modules.
  const auto dat = now.find(ListPath(now, "3RDPARTY.DAT"));
  std::string entries = dat == now.end() ? "" : dat->second;
  std::transform(entries.begin(), entries.end(), entries.begin(), ::toupper);
  for (int page = 1; page <= kLastPage; ++page) {
    const std::string name = "3RDPARTY.DA" + std::to_string(page);
    const auto file = now.find(ListPath(now, name));
    const bool holdsModules =
        file != now.end() && !ListedModules({{file->first, file->second}}).empty();
    const bool hasEntry = entries.find(PageEntryMark(page)) != std::string::npos;
    if (holdsModules != hasEntry)
      verdict.detail += " page " + std::to_string(page) + " and its entry apart";
  }
  return verdict;
}

// One edit's figures for one maintenance scenario.
struct EditRow {
  int runs = 0;
  int linesLost = 0;
  int linesDoubled = 0;
  int linesDropped = 0;
  int unmerged = 0;  // next passes that found no merge and wrote nothing
};

struct Row {
  std::string function;
  bool movesLines = false;
  long failurePoints = 0;
  int runs = 0;
  int linesLost = 0;
  int tornFiles = 0;
  int linesDoubled = 0;
  int linesDropped = 0;
  int notSame = 0;  // runs whose next pass did not give an uninterrupted pass's files
  std::vector<EditRow> edits = std::vector<EditRow>(ListEdits().size());
  std::vector<std::string> problems;
};

TEST_F(FaultSweepTest, EveryFailurePointKeepsEveryLine) {
  const std::vector<Scenario> scenarios = Scenarios();
  std::vector<Row> rows(scenarios.size());
  std::vector<Snapshot> before(scenarios.size()), after(scenarios.size());

  // A run without a fault gives each function's new content and how many file
  // operations it makes.
  std::vector<std::thread> baselines;
  for (size_t s = 0; s < scenarios.size(); ++s) {
    baselines.emplace_back([&, s] {
      const std::string root = base.path + "baseline" + std::to_string(s) + "/";
      fs::create_directories(root);
      fs::create_directories(root + "home");
      scenarios[s].setUp(root);
      before[s] = TakeSnapshot(root);
      RunResult run = Run(scenarios[s], root, 0, false);
      after[s] = run.files;
      rows[s].function = scenarios[s].function;
      rows[s].movesLines = scenarios[s].movesLines;
      rows[s].failurePoints = run.operations;
      // The pass itself lists every module as many times as it was listed.
      if (scenarios[s].movesLines) {
        const Verdict whole = JudgeHealed(before[s], run.files, run.files);
        if (!whole.detail.empty())
          rows[s].problems.push_back("run without a fault:" + whole.detail);
      }
      if (run.exitCode != scenarios[s].exitCode || run.operations <= 0 || after[s] == before[s]) {
        rows[s].problems.push_back("run without a fault: exit code " +
                                   std::to_string(run.exitCode) + ", " +
                                   std::to_string(run.operations) + " operations\n" + run.output);
      }
    });
  }
  for (std::thread& t : baselines) t.join();
  // A function that does not work without a fault is reported, not swept.
  std::vector<bool> sweep(scenarios.size());
  for (size_t s = 0; s < scenarios.size(); ++s) {
    sweep[s] = rows[s].problems.empty();
    if (!sweep[s]) rows[s].failurePoints = 0;
  }

  struct Job {
    size_t scenario;
    long nth;
    bool kill;
  };
  std::vector<Job> jobs;
  for (size_t s = 0; s < scenarios.size(); ++s) {
    for (long n = 1; sweep[s] && n <= rows[s].failurePoints; ++n) {
      jobs.push_back({s, n, false});
      jobs.push_back({s, n, true});
    }
  }

  // The next pass after a cut and an edit, run once for each set of files it
  // meets: many cuts (a failure and a kill at the same operation, the file
  // operations that only read) leave the same files, and an edit may make
  // them the same. The lock a killed pass leaves does not change the pass.
  std::map<std::pair<std::string, Snapshot>, RunResult> nextPasses;
  std::mutex nextPassesLock;
  const auto NextPass = [&](const Scenario& scenario, Snapshot edited, const std::string& root) {
    edited.erase("lord/zorbpass.lck");
    const std::pair<std::string, Snapshot> key{scenario.function, edited};
    {
      std::lock_guard<std::mutex> hold(nextPassesLock);
      const auto known = nextPasses.find(key);
      if (known != nextPasses.end()) return known->second;
    }
    RunResult again =
        Run(Scenario{scenario.function,
                     [&](const std::string& r) {
                       for (const auto& [path, bytes] : edited) {
                         WriteFile(r + path, WithRoot(bytes, r));
                       }
                     },
                     scenario.args, scenario.keys, scenario.workDir, scenario.exitCode, true},
            root, 0, false);
    std::lock_guard<std::mutex> hold(nextPassesLock);
    nextPasses.emplace(key, again);
    return again;
  };

  std::atomic<size_t> next{0};
  std::mutex rowsLock;
  const auto work = [&] {
    for (size_t j = next++; j < jobs.size(); j = next++) {
      const Job& job = jobs[j];
      const Scenario& scenario = scenarios[job.scenario];
      const std::string root = base.path + "run" + std::to_string(j) + "/";
      RunResult run = Run(scenario, root, job.nth, job.kill);
      Verdict verdict =
          Judge(scenario, !job.kill, before[job.scenario], after[job.scenario], run.files);
      std::string problem;
      const int expected = job.kill ? kKilled : kFaultCode;
      if (run.exitCode != expected) {
        problem = "exit code " + std::to_string(run.exitCode) + ", not " +
                  std::to_string(expected) + "\n" + run.output;
      }
      if (verdict.linesLost > 0 || verdict.tornFiles > 0) problem += verdict.detail;
      std::vector<EditRow> edits(ListEdits().size());
      if (scenario.movesLines && problem.empty()) {
        // What the cut pass left must be put right by the next pass, every
        // module still there: as it was left, and after each edit.
        const std::vector<ListEdit> listEdits = ListEdits();
        for (std::size_t e = 0; e < listEdits.size(); ++e) {
          Snapshot edited = run.files;
          std::map<std::string, int> listed = ListedModules(before[job.scenario]);
          if (listEdits[e].apply) listEdits[e].apply(edited, listed);
          const RunResult again = NextPass(scenario, edited, root);
          Verdict healed = listEdits[e].apply ? JudgeEdited(listed, again.files)
                                              : JudgeHealed(before[job.scenario],
                                                            after[job.scenario], again.files);
          if (again.exitCode != 0 || !healed.detail.empty()) {
            problem += " after the edit \"" + listEdits[e].name +
                       "\" the next pass did not put it right:" + healed.detail + "\n" +
                       again.output;
          }
          EditRow& row = edits[e];
          ++row.runs;
          row.linesLost += healed.linesLost;
          row.linesDoubled += healed.linesDoubled;
          row.linesDropped += healed.linesDropped;
          row.unmerged += again.output.find("do not merge") != std::string::npos;
          if (!listEdits[e].apply) {
            verdict.linesLost += healed.linesLost;
            verdict.linesDoubled = healed.linesDoubled;
            verdict.linesDropped = healed.linesDropped;
            verdict.sameAsUninterrupted = healed.sameAsUninterrupted;
          }
        }
      }
      fs::remove_all(root);
      std::lock_guard<std::mutex> hold(rowsLock);
      Row& row = rows[job.scenario];
      ++row.runs;
      row.linesLost += verdict.linesLost;
      row.tornFiles += verdict.tornFiles;
      row.linesDoubled += verdict.linesDoubled;
      row.linesDropped += verdict.linesDropped;
      if (scenario.movesLines && !verdict.sameAsUninterrupted) ++row.notSame;
      for (std::size_t e = 0; e < edits.size(); ++e) {
        row.edits[e].runs += edits[e].runs;
        row.edits[e].linesLost += edits[e].linesLost;
        row.edits[e].linesDoubled += edits[e].linesDoubled;
        row.edits[e].linesDropped += edits[e].linesDropped;
        row.edits[e].unmerged += edits[e].unmerged;
      }
      if (!problem.empty()) {
        row.problems.push_back(std::string(job.kill ? "killed" : "failed") + " at operation " +
                               std::to_string(job.nth) + ": " + problem);
      }
    }
  };
  std::vector<std::thread> workers;
  for (int w = 0; w < 16; ++w) workers.emplace_back(work);
  for (std::thread& t : workers) t.join();

  // The table as HARDENING.md shows it.
  std::printf("\n| function | failure points | runs | lines lost | torn files |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  for (const Row& row : rows) {
    if (row.movesLines) continue;
    std::printf("| %s | %ld | %d | %d | %d |\n", row.function.c_str(), row.failurePoints, row.runs,
                row.linesLost, row.tornFiles);
  }
  std::printf(
      "\n| maintenance pass | failure points | runs | lines lost | lines doubled | "
      "lines dropped | torn files | after the next pass |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---|\n");
  for (const Row& row : rows) {
    if (!row.movesLines) continue;
    const std::string next = row.notSame == 0 ? "same as an uninterrupted pass"
                                              : std::to_string(row.notSame) + " runs differ";
    std::printf("| %s | %ld | %d | %d | %d | %d | %d | %s |\n", row.function.c_str(),
                row.failurePoints, row.runs, row.linesLost, row.linesDoubled, row.linesDropped,
                row.tornFiles, next.c_str());
  }
  std::printf(
      "\n| maintenance pass cut short, then an edit | edit | next passes | module lines lost | "
      "lines doubled | lines dropped | no merge |\n");
  std::printf("|---|---|---:|---:|---:|---:|---:|\n");
  const std::vector<ListEdit> listEdits = ListEdits();
  for (const Row& row : rows) {
    if (!row.movesLines) continue;
    for (std::size_t e = 1; e < listEdits.size(); ++e) {
      const EditRow& edit = row.edits[e];
      std::printf("| %s | %s | %d | %d | %d | %d | %d |\n", row.function.c_str(),
                  listEdits[e].name.c_str(), edit.runs, edit.linesLost, edit.linesDoubled,
                  edit.linesDropped, edit.unmerged);
    }
  }
  std::fflush(stdout);
  for (const Row& row : rows) {
    for (std::size_t e = 1; e < listEdits.size(); ++e) {
      const EditRow& edit = row.edits[e];
      EXPECT_EQ(edit.linesLost, 0) << row.function << ", " << listEdits[e].name;
      EXPECT_EQ(edit.linesDoubled, 0) << row.function << ", " << listEdits[e].name;
      EXPECT_EQ(edit.linesDropped, 0) << row.function << ", " << listEdits[e].name;
      EXPECT_EQ(edit.unmerged, 0) << row.function << ", " << listEdits[e].name;
      if (row.movesLines) {
        EXPECT_EQ(edit.runs, row.runs) << row.function;
      }
    }
    EXPECT_EQ(row.linesLost, 0) << row.function;
    EXPECT_EQ(row.tornFiles, 0) << row.function;
    EXPECT_EQ(row.linesDoubled, 0) << row.function;
    EXPECT_EQ(row.linesDropped, 0) << row.function;
    EXPECT_EQ(row.notSame, 0) << row.function;
    EXPECT_EQ(row.runs, 2 * row.failurePoints) << row.function;
    for (const std::string& problem : row.problems)
      ADD_FAILURE() << row.function << ": " << problem;
  }
}

}  // namespace

namespace {

// The sweep's judge itself: a file cut short, a file with a foreign content
// and a module in no list file are all counted.
TEST_F(FaultSweepTest, JudgeCountsLostLinesAndTornFiles) {
  Scenario plain{"plain", nullptr, {}, "", "", 0};
  const Snapshot before = {{"lord/START.BAT", JoinTextLines({"a", "LORDBOOT", "b"})}};
  const Snapshot after = {
      {"lord/START.BAT", JoinTextLines({"a", "ZORB.EXE MAINT", "LORDBOOT", "b"})}};
  EXPECT_EQ(Judge(plain, false, before, after, before).tornFiles, 0);
  EXPECT_EQ(Judge(plain, false, before, after, after).tornFiles, 0);
  const Verdict cut =
      Judge(plain, false, before, after, {{"lord/START.BAT", JoinTextLines({"a"})}});
  EXPECT_EQ(cut.tornFiles, 1);
  EXPECT_EQ(cut.linesLost, 2);
  EXPECT_EQ(Judge(plain, false, before, after, {}).linesLost, 3);

  Scenario moving{"moving", nullptr, {}, "", "", 0, true};
  const Snapshot lists = {{"lord/3RDPARTY.DAT", JoinTextLines({"; c", "m1", "d1", "m2", "d2"})}};
  const Snapshot moved = {{"lord/3RDPARTY.DAT", JoinTextLines({"; c", "m1", "d1"})},
                          {"lord/3rdparty.da1", JoinTextLines({"m2", "d2"})}};
  const Snapshot twice = {{"lord/3RDPARTY.DAT", JoinTextLines({"; c", "m1", "d1", "m2", "d2"})},
                          {"lord/3rdparty.da1", JoinTextLines({"m2", "d2"})}};
  const Snapshot gone = {{"lord/3RDPARTY.DAT", JoinTextLines({"; c", "m1", "d1"})}};
  EXPECT_EQ(Judge(moving, false, lists, moved, twice).linesLost, 0);
  EXPECT_EQ(Judge(moving, false, lists, moved, gone).linesLost, 2);

  // After the next pass: a copy too many, a copy too few, a module gone, and
  // files other than an uninterrupted pass's are each counted.
  const Snapshot listedTwice = {
      {"lord/3RDPARTY.DAT", JoinTextLines({"m1", "d1", "m2", "d2", "m2", "d2"})}};
  const Snapshot healed = {{"lord/3RDPARTY.DAT", JoinTextLines({"m1", "d1"})},
                           {"lord/3rdparty.da1", JoinTextLines({"m2", "d2", "m2", "d2"})}};
  const Verdict right = JudgeHealed(listedTwice, healed, healed);
  EXPECT_TRUE(right.detail.empty()) << right.detail;
  EXPECT_TRUE(right.sameAsUninterrupted);
  const Snapshot dropped = {{"lord/3RDPARTY.DAT", JoinTextLines({"m1", "d1"})},
                            {"lord/3rdparty.da1", JoinTextLines({"m2", "d2"})}};
  EXPECT_EQ(JudgeHealed(listedTwice, healed, dropped).linesDropped, 2);
  EXPECT_FALSE(JudgeHealed(listedTwice, healed, dropped).sameAsUninterrupted);
  const Snapshot doubled = {{"lord/3RDPARTY.DAT", JoinTextLines({"m1", "d1", "m2", "d2"})},
                            {"lord/3rdparty.da1", JoinTextLines({"m2", "d2", "m2", "d2"})}};
  EXPECT_EQ(JudgeHealed(listedTwice, healed, doubled).linesDoubled, 2);
  const Snapshot lost = {{"lord/3RDPARTY.DAT", JoinTextLines({"m2", "d2", "m2", "d2"})}};
  EXPECT_EQ(JudgeHealed(listedTwice, healed, lost).linesLost, 2);
  Snapshot journalLeft = healed;
  journalLeft["lord/zorbmove.jnl"] = "ZORB move journal 1\r\n";
  EXPECT_FALSE(JudgeHealed(listedTwice, healed, journalLeft).sameAsUninterrupted);
}

}  // namespace

namespace {

// The fault point lives only in the sweep's copy: ZORB.EXE itself does not
// read zorb.fault, however it is started.
TEST_F(FaultSweepTest, ZorbExeHasNoFaultPoint) {
  const std::string root = base.path + "plain/";
  fs::create_directories(root + "home");
  WriteConfig(root);
  WriteFile(Lord(root) + "3RDPARTY.DAT", JoinTextLines(Modules(1, 10)));
  WriteFile(root + "home/zorb.fault", "1 101 1");
  fs::copy_file(ZorbExe(), root + "home/ZORB.EXE");
  EXPECT_EQ(Spawn({root + "home/ZORB.EXE", "MAINT"}, root + "home", "", root + "output", 60000), 0)
      << ReadFile(root + "output");
  EXPECT_FALSE(fs::exists(root + "home/zorb.fault.count"));
  EXPECT_TRUE(fs::exists(Lord(root) + "3rdparty.da1"));
}

}  // namespace

}  // namespace zorb
