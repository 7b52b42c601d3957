// Names that are not plain files, end to end: a FIFO, a socket or a device
// (through a link) where ZORB expects one of its files. Every mode ends at
// once with a run-time failure, never a wait, and leaves the entry and what
// it leads to as they were; a killed rewrite's leftovers go with the next
// pass over the directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dos/temporary_names.h"
#include "platform/dos_files.h"
#include "tests/support/console_session.h"
#include "tests/support/entry_kind.h"
#include "tests/support/fifo_and_socket.h"
#include "tests/support/info_file.h"
#include "tests/support/paths.h"
#include "tests/support/process_pair.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_search.h"

namespace zorb {

namespace fs = std::filesystem;

namespace {

// What stands in place of a file.
enum class Stand {
  Fifo,
  Socket,
  DeviceLink,  // a link to a character device of the test's own
};

const char* StandName(Stand stand) {
  switch (stand) {
    case Stand::Fifo:
      return "a FIFO";
    case Stand::Socket:
      return "a socket";
    case Stand::DeviceLink:
      return "a link to a device";
  }
  return "";
}

// A LORD directory with ZORB's home beside it, a page 2 of one module and
// node 3's files, its line a pty pair; `work` is where the door runs (LORD's
// directory, as when LORD runs a page's loop batch).
struct Scene {
  TempDir dir;
  std::string lord = dir.path + "lord/";
  std::string home = dir.path + "home/";
  std::string devices = dir.path + "devices/";
  PtyPair line;
  PtyPair spareTerminal;  // a device to link to where no device node can be made

  Scene() {
    dir.Write("home/zorb.cfg", DosText({lord, lord + "START.BAT", "2"}));
    CopyZorbTo(home);
    dir.Write("lord/START.BAT", DosText({"@ECHO OFF", "LORDBOOT %1"}));
    dir.Write("lord/3RDPARTY.DAT", DosText({"IGM/A.EXE *", "`2Alpha"}));
    dir.Write("lord/3rdparty.da2", DosText({"IGM/PIT.EXE *", "`2The Pit"}));
    dir.Write("lord/INFO.3", DosText(InfoFileLines({.line1 = "player3", .name = "Joe"})));
    dir.Write("lord/NODE3.DAT", DosText({"COMDEVICE " + line.slavePath}));
    fs::create_directories(devices);
  }

  static std::string DosText(const std::vector<std::string>& lines) { return JoinTextLines(lines); }

  // Puts `stand` at `path` in place of whatever was there.
  void Replace(const std::string& path, Stand stand) {
    fs::remove(path);
    switch (stand) {
      case Stand::Fifo:
        ASSERT_TRUE(MakeFifo(path)) << path;
        break;
      case Stand::Socket:
        ASSERT_TRUE(MakeSocketName(path)) << path;
        break;
      case Stand::DeviceLink: {
        // A copy of the null device where this user may make one (a rewrite
        // renaming over it would show), else the spare terminal.
        std::string device = devices + fs::path(path).filename().string();
        if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
          device = spareTerminal.slavePath;
        ASSERT_EQ(symlink(device.c_str(), path.c_str()), 0) << path;
        break;
      }
    }
  }

  // The kinds at `path` and, for a link, at its target.
  std::string Kinds(const std::string& path) {
    std::string kinds(1, KindOf(path));
    if (kinds[0] == 'l') kinds += KindOf(fs::read_symlink(path).string());
    return kinds;
  }
};

// The door run on node 3, page 2, with its local screen on a pty.
struct DoorCase {
  const char* file;
  std::string (*path)(const Scene&);
  bool choose;  // the failure comes after the player picks module 1
  bool logged;  // told in ERROR.LOG (the exit step is in place), else on standard output
  int code;
  // Before the control file is read, standard output (here the controlling
  // terminal) may be the caller's connection: the report is not shown there.
  bool lineUnknown = false;
};

TEST(NotPlainFilesTest, DoorRunFailsAtOnceAndKeepsTheEntry) {
  const std::vector<DoorCase> cases = {
      {"zorb.cfg", [](const Scene& s) { return s.home + "zorb.cfg"; }, false, false, 5, true},
      {"NODE3.DAT", [](const Scene& s) { return s.lord + "NODE3.DAT"; }, false, false, 5, true},
      {"INFO.3", [](const Scene& s) { return s.lord + "INFO.3"; }, false, false, 5},
      {"the page file", [](const Scene& s) { return s.lord + "3rdparty.da2"; }, false, true, 5},
      {"zorb.sos", [](const Scene& s) { return s.lord + "zorb.sos"; }, true, true, 5},
      {"the choice file", [](const Scene& s) { return s.lord + "out.player3"; }, true, true, 5},
      {"the run batch", [](const Scene& s) { return s.lord + "run3.bat"; }, true, true, 5},
      // The log itself cannot be opened: its first write is failure 103.
      {"ERROR.LOG", [](const Scene& s) { return s.lord + "ERROR.LOG"; }, true, false, 103},
  };
  for (const DoorCase& c : cases) {
    for (Stand stand : {Stand::Fifo, Stand::Socket, Stand::DeviceLink}) {
      const std::string what = std::string(c.file) + " is " + StandName(stand);
      Scene s;
      const std::string path = c.path(s);
      s.Replace(path, stand);
      const std::string kinds = s.Kinds(path);
      const std::string target = kinds[0] == 'l' ? fs::read_symlink(path).string() : "";
      PtyProcess door({s.home + "ZORB.EXE", "DOOR", "3", "2"}, s.lord);
      if (c.choose) {
        ASSERT_TRUE(s.line.WaitFor("]: ")) << what << door.Output();
        s.line.Send("1");
      }
      // The entry, and the device or FIFO it leads to, stay; only the run
      // batch's link is taken away, as a run batch is after a failure. A
      // run batch that stays is named, and the run ends with 0, so that the
      // loop does not call it.
      const bool runBatch = std::string(c.file) == "the run batch";
      const bool linkRemoved = kinds[0] == 'l' && runBatch;
      const bool runBatchStays = runBatch && !linkRemoved;
      EXPECT_EQ(door.WaitExit(), runBatchStays ? 0 : c.code) << what << door.Output();
      EXPECT_EQ(s.Kinds(path), linkRemoved ? "-" : kinds) << what;
      if (!target.empty()) {
        EXPECT_EQ(KindOf(target), kinds[1]) << what;
      }
      // (Reading a FIFO here would block the test itself.)
      const std::string log =
          KindOf(s.lord + "ERROR.LOG") == 'f' ? s.dir.Read("lord/ERROR.LOG") : "";
      if (c.logged) {
        // The failure's entry, whatever the clean-up after it met.
        EXPECT_TRUE(Contains(log, "Exitcode = 5\r\nDOS ERROR      :File access denied\r\n"))
            << what << log;
        EXPECT_EQ(Contains(log, "run3.bat after the run failed:"), runBatchStays) << what << log;
      } else if (c.lineUnknown) {
        EXPECT_EQ(door.Output().find("Runtime error"), std::string::npos) << what << door.Output();
      } else {
        const std::string report = "Runtime error " + std::to_string(1000 + c.code).substr(1);
        EXPECT_TRUE(door.WaitFor(report, 2000)) << what << door.Output();
      }
      // No run batch is left for the loop after a failure.
      EXPECT_NE(KindOf(s.lord + "run3.bat"), 'f') << what;
    }
  }
}

// The drop file is read in the directory the door runs in when no INFO.<node>
// is there.
TEST(NotPlainFilesTest, DropFileThatIsNoPlainFileFailsTheDoorStart) {
  for (Stand stand : {Stand::Fifo, Stand::DeviceLink}) {
    Scene s;
    s.dir.Write("lord/NODE3.DAT",
                Scene::DosText({"BBSTYPE DOORSYS", "COMDEVICE " + s.line.slavePath}));
    fs::create_directories(s.dir.path + "bbs");
    const std::string drop = s.dir.path + "bbs/DOOR.SYS";
    s.Replace(drop, stand);
    const std::string kinds = s.Kinds(drop);
    PtyProcess door({s.home + "ZORB.EXE", "DOOR", "3", "2"}, s.dir.path + "bbs");
    EXPECT_EQ(door.WaitExit(), 5) << StandName(stand) << door.Output();
    EXPECT_TRUE(door.WaitFor("Runtime error 005")) << door.Output();
    EXPECT_EQ(s.Kinds(drop), kinds);
  }
}

// The door's signals still end it when ERROR.LOG is a FIFO: nothing waits on
// the log. A hangup and a termination end like a lost connection (no entry);
// the break key's entry meets the unopenable log.
TEST(NotPlainFilesTest, SignalsEndTheDoorWhenErrorLogIsAFifo) {
  struct SignalCase {
    int signo;
    int code;
  } cases[] = {{SIGHUP, 0}, {SIGTERM, 0}, {SIGINT, 103}};
  for (const SignalCase& c : cases) {
    Scene s;
    s.Replace(s.lord + "ERROR.LOG", Stand::Fifo);
    PtyProcess door({s.home + "ZORB.EXE", "DOOR", "3", "2"}, s.lord);
    ASSERT_TRUE(s.line.WaitFor("]: ")) << door.Output();
    door.Signal(c.signo);
    EXPECT_EQ(door.WaitExit(), c.code) << strsignal(c.signo) << door.Output();
    EXPECT_EQ(KindOf(s.lord + "ERROR.LOG"), 'p');
  }
}

// A failure after the choice, with a stale read-only run batch that cannot be
// removed: the failure's entry still reaches ERROR.LOG.
TEST(NotPlainFilesTest, FailureEntryIsWrittenAndAReadOnlyRunBatchStillGoes) {
  // The door owns its run batch: a read-only mark does not keep it there
  // for the loop after a failure, and the failure's entry is in ERROR.LOG.
  Scene s;
  s.dir.Write("lord/run3.bat", "STALE.EXE\r\n");
  chmod((s.lord + "run3.bat").c_str(), 0444);
  fs::create_directories(s.lord + "out.player3");  // the choice file cannot be written
  PtyProcess door({s.home + "ZORB.EXE", "DOOR", "3", "2"}, s.lord);
  ASSERT_TRUE(s.line.WaitFor("]: ")) << door.Output();
  s.line.Send("1");
  door.WaitExit();
  const std::string log = s.dir.Read("lord/ERROR.LOG");
  EXPECT_TRUE(Contains(log,
                       "Run-time error occurred\r\nExitcode = 5\r\n"
                       "DOS ERROR      :File access denied\r\n"))
      << log << door.Output();
  EXPECT_TRUE(Contains(log, std::string(48, '-') + "\r\n")) << log;
  EXPECT_FALSE(s.dir.Exists("lord/run3.bat"));
}

// The maintenance pass and the console over names that are no plain files.
TEST(NotPlainFilesTest, MaintenanceAndConsoleFailAtOnceAndKeepTheEntry) {
  struct MaintCase {
    const char* file;
    std::string (*path)(const Scene&);
  };
  const std::vector<MaintCase> cases = {
      {"zorb.cfg", [](const Scene& s) { return s.home + "zorb.cfg"; }},
      {"3RDPARTY.DAT", [](const Scene& s) { return s.lord + "3RDPARTY.DAT"; }},
      {"a page file", [](const Scene& s) { return s.lord + "3rdparty.da1"; }},
      // The loop batch file of the page the pass moves modules to.
      {"a loop batch file", [](const Scene& s) { return s.lord + "zorb1.bat"; }},
      // The lists' lock, before anything is read: without it passes would
      // no longer take turns.
      {"the lists' lock", [](const Scene& s) { return s.lord + "zorbpass.lck"; }},
  };
  for (const MaintCase& c : cases) {
    for (Stand stand : {Stand::Fifo, Stand::Socket, Stand::DeviceLink}) {
      const std::string what = std::string(c.file) + " is " + StandName(stand);
      Scene s;
      // Ten modules: three of them must move to page 1.
      std::vector<std::string> modules;
      for (int i = 1; i <= 10; ++i)
        modules.insert(modules.end(), {"IGM/M" + std::to_string(i) + ".EXE *", "M"});
      s.dir.Write("lord/3RDPARTY.DAT", Scene::DosText(modules));
      const std::string path = c.path(s);
      s.Replace(path, stand);
      const std::string kinds = s.Kinds(path);
      CapturedRun run = RunCaptured({s.home + "ZORB.EXE", "MAINT"}, s.home, "", kWaitMs);
      EXPECT_EQ(run.exitCode, 5) << what << run.output;
      EXPECT_TRUE(Contains(run.output, "Runtime error 005 at ")) << what << run.output;
      EXPECT_EQ(s.Kinds(path), kinds) << what;
    }
  }
  // Install reads and rewrites LORD's batch file.
  PtyPair spare;
  for (Stand stand : {Stand::Fifo, Stand::DeviceLink}) {
    ConsoleSession console;
    console.WriteConfig("START.BAT");
    const std::string batch = console.lord + "START.BAT";
    fs::remove(batch);
    if (stand == Stand::Fifo) {
      ASSERT_TRUE(MakeFifo(batch)) << batch;
    } else {
      // A device of the test's own: a copy of the null device, else a
      // terminal (never the real null device, which a faulty rewrite could
      // replace).
      std::string device = console.root.path + "START.DEV";
      if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) device = spare.slavePath;
      ASSERT_EQ(symlink(device.c_str(), batch.c_str()), 0);
    }
    const char kind = KindOf(batch);
    console.Start();
    ASSERT_TRUE(console.ExpectMenu());
    console.Keys("i");
    EXPECT_EQ(console.Exit(), 5) << StandName(stand) << console.PlainOutput();
    EXPECT_EQ(KindOf(batch), kind);
  }
}

// A pass that writes in LORD's directory takes away the temporaries that
// killed runs left there, and nothing that only looks like one.
TEST(NotPlainFilesTest, MaintenancePassRemovesTheStaleTemporariesOnly) {
  Scene s;
  std::vector<std::string> modules;
  for (int i = 1; i <= 10; ++i)
    modules.insert(modules.end(), {"IGM/M" + std::to_string(i) + ".EXE *", "M"});
  s.dir.Write("lord/3RDPARTY.DAT", Scene::DosText(modules));
  ProcessPair processes;
  const pid_t gone = processes.gone, alive = processes.alive;
  const std::vector<std::string> stale = {TemporaryName("3RDPARTY.DAT", gone, 0),
                                          TemporaryName("3rdparty.da1", gone, 3),
                                          TemporaryName("INFO.3", gone, 0)};
  const std::vector<std::string> kept = {TemporaryName("3RDPARTY.DAT", alive, 0),
                                         ".3RDPARTY.DAT.BAK",
                                         "3RDPARTY.DAT." + std::to_string(gone) + ".0.tmp",
                                         ".3RDPARTY.DAT." + std::to_string(gone) + ".0.tmp~"};
  for (const std::string& name : stale) s.dir.Write("lord/" + name, "3RDPARTY.DAT halfway\r\n");
  for (const std::string& name : kept) s.dir.Write("lord/" + name, "sysop's\r\n");
  CapturedRun run = RunCaptured({s.home + "ZORB.EXE", "MAINT"}, s.home, "", kWaitMs);
  processes.Stop();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const std::string& name : stale) EXPECT_FALSE(s.dir.Exists("lord/" + name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(s.dir.Read("lord/" + name), "sysop's\r\n") << name;
  EXPECT_TRUE(s.dir.Exists("lord/3rdparty.da1"));
}

}  // namespace

}  // namespace zorb
