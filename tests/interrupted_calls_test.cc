// A call cut short by a signal (EINTR, as a network or user-space file
// system gives it) is made again: the maintenance pass ends as it would have
// without the interruption, and a send to the player that was cut short
// goes on with the bytes still to go. strace puts the EINTR into the real
// system calls of build/ZORB.EXE MAINT and of the door kit's test door, one
// kind of call at a time; and a disk's error into the pass's directory
// syncs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/info_file.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/plain_text.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_capture.h"
#include "tests/support/tcp_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zorb_beside_lord.h"

namespace zorb {

namespace fs = std::filesystem;

namespace {

class InterruptedCallsTest : public ::testing::Test, protected ZorbBesideLord {
 protected:
  void SetUp() override { Configure(2); }

  // LORD's directory as before a first pass: ten modules, three too many.
  void FreshLord() {
    for (const auto& entry : fs::directory_iterator(lord)) fs::remove_all(entry.path());
    WriteFileBytes(lord + "3RDPARTY.DAT", DosText(Modules(1, 10)));
  }

  std::map<std::string, std::string> LordFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(lord))
      files[entry.path().filename().string()] = FileBytes(entry.path().string());
    return files;
  }

  // MAINT under strace with `options` (its filters and injections), the
  // trace written to `trace`.
  CapturedRun Traced(const std::vector<std::string>& options,
                     const std::string& trace = "/dev/null") {
    // LeakSanitizer cannot run under a tracer (the sanitizer build).
    std::vector<std::string> argv = {"strace", "-qq", "-o",
                                     trace,    "-E",  "ASAN_OPTIONS=detect_leaks=0"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {home + "ZORB.EXE", "MAINT"});
    return RunCaptured(argv, home);
  }
};

TEST_F(InterruptedCallsTest, PassGoesOnAfterAnInterruptedCall) {
  if (RunCaptured({"strace", "-qq", "-o", "/dev/null", "true"}).exitCode != 0)
    GTEST_SKIP() << "strace cannot trace here";
  FreshLord();
  const CapturedRun plain = RunCaptured({home + "ZORB.EXE", "MAINT"}, home);
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  const auto expected = LordFiles();
  ASSERT_TRUE(expected.count("3rdparty.da1"));

  // Which close() ends the first new file, counted among all of them (the
  // loader's first): the one right after the first fsync().
  FreshLord();
  const std::string trace = dir.path + "close.trace";
  ASSERT_EQ(Traced({"-e", "trace=close,fsync"}, trace).exitCode, 0);
  int closes = 0, fileClose = 0;
  bool synced = false;
  for (const std::string& line : SplitTextLines(FileBytes(trace))) {
    if (line.rfind("fsync(", 0) == 0) synced = true;
    if (line.rfind("close(", 0) != 0) continue;
    ++closes;
    if (synced) {
      fileClose = closes;
      break;
    }
  }
  ASSERT_GT(fileClose, 0) << FileBytes(trace);

  const std::string dat = lord + "3RDPARTY.DAT";
  const struct {
    const char* call;
    std::vector<std::string> options;
  } cases[] = {
      // Opening 3RDPARTY.DAT to read it, the first time.
      {"open", {"-P", dat, "-e", "trace=openat", "-e", "inject=openat:error=EINTR:when=1"}},
      // The first new file's sync before its rename.
      {"fsync", {"-e", "trace=fsync", "-e", "inject=fsync:error=EINTR:when=1"}},
      // Putting the first new file in place.
      {"rename", {"-e", "trace=rename", "-e", "inject=rename:error=EINTR:when=1"}},
      // Closing that file: Linux has let the descriptor go all the same.
      {"close",
       {"-e", "trace=close", "-e", "inject=close:error=EINTR:when=" + std::to_string(fileClose)}},
  };
  for (const auto& c : cases) {
    FreshLord();
    const CapturedRun run = Traced(c.options);
    EXPECT_EQ(run.exitCode, 0) << c.call << "\n" << run.output;
    EXPECT_NE(PlainText(run.output).find("Finished."), std::string::npos) << c.call << run.output;
    EXPECT_EQ(LordFiles(), expected) << c.call;
  }
}

// A directory sync after a rename that fails (a disk's EIO) is the write
// failure it is: the pass ends with 101, its journal kept where it wrote
// one, and the next pass ends with the files of an uninterrupted one. A
// file system without a directory sync (EINVAL) is no failure. Every
// replacement syncs its file and then its directory: the even fsync() calls
// are the directories'.
TEST_F(InterruptedCallsTest, AFailedDirectorySyncIsAWriteFailure) {
  if (RunCaptured({"strace", "-qq", "-o", "/dev/null", "true"}).exitCode != 0)
    GTEST_SKIP() << "strace cannot trace here";
  FreshLord();
  ASSERT_EQ(RunCaptured({home + "ZORB.EXE", "MAINT"}, home).exitCode, 0);
  const auto expected = LordFiles();
  FreshLord();
  const std::string trace = dir.path + "fsync.trace";
  ASSERT_EQ(Traced({"-e", "trace=fsync"}, trace).exitCode, 0);
  int syncs = 0;
  for (const std::string& line : SplitTextLines(FileBytes(trace))) {
    syncs += line.rfind("fsync(", 0) == 0;
  }
  ASSERT_GE(syncs, 6) << FileBytes(trace);  // a loop batch file, the journal, two lists

  const struct {
    const char* error;
    std::string when;  // which fsync() calls fail
    int exitCode;
  } cases[] = {
      {"EIO", "", 101}, {"EINVAL", "2+2", 0},  // every directory's
  };
  for (const auto& c : cases) {
    int journals = 0;
    // EIO at each directory's sync in turn; EINVAL at all of them at once.
    for (int sync = 2; sync <= syncs; sync += 2) {
      const std::string when = c.when.empty() ? std::to_string(sync) : c.when;
      SCOPED_TRACE(std::string(c.error) + " at fsync " + when);
      FreshLord();
      const CapturedRun run =
          Traced({"-e", "trace=fsync", "-e",
                  "inject=fsync:error=" + std::string(c.error) + ":when=" + when});
      EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
      if (c.exitCode == 0) {
        EXPECT_EQ(LordFiles(), expected);
        break;
      }
      EXPECT_NE(run.output.find("Runtime error 101"), std::string::npos) << run.output;
      journals += LordFiles().count("zorbmove.jnl") > 0;
      // MAINT logs its failure in LORD's directory, naming the file.
      const std::string log = FileBytes(lord + "ERROR.LOG");
      EXPECT_NE(log.find("Exitcode = 101"), std::string::npos) << log;
      EXPECT_NE(log.find("Can't write " + lord), std::string::npos) << log;
      std::filesystem::remove(lord + "ERROR.LOG");
      const CapturedRun next = RunCaptured({home + "ZORB.EXE", "MAINT"}, home);
      EXPECT_EQ(next.exitCode, 0) << next.output;
      EXPECT_EQ(LordFiles(), expected);
    }
    if (c.exitCode != 0) {
      EXPECT_GT(journals, 0);
    }
  }
}

// The kit's test door sends one screen of 1,000 bytes (two chunks of the
// line's writes) and a last line; the second write of the screen is cut
// short. The player must get every byte once: the first chunk is not sent
// again.
TEST(InterruptedSendTest, PlayerGetsEveryByteOnceAfterAnInterruptedSend) {
  if (RunCaptured({"strace", "-qq", "-o", "/dev/null", "true"}).exitCode != 0)
    GTEST_SKIP() << "strace cannot trace here";
  constexpr int kSocketFd = 5;  // where the door finds the caller's socket
  std::string screen;
  for (int i = 0; screen.size() < 1000; ++i) screen += static_cast<char>('A' + i % 26);
  const std::string expected = screen + "END\r\n";

  TempDir dir;
  dir.Write("INFO.1", DosText(InfoFileLines({.line1 = "sethable", .name = "Seth Able"})));
  dir.Write("DOOR32.SYS", DosText({"2", std::to_string(kSocketFd), "38400", "Test Board 1.0", "1",
                                   "Seth Able", "Seth", "10", "45", "1", "1"}));
  // The door under strace: `inject` cuts the line's second send short.
  auto start = [&](const std::vector<std::string>& inject, const std::vector<InheritedFd>& fds) {
    std::vector<std::string> argv = {"strace", "-qq", "-o", "/dev/null",
                                     // LeakSanitizer cannot run under a tracer.
                                     "-E", "ASAN_OPTIONS=detect_leaks=0"};
    argv.insert(argv.end(), inject.begin(), inject.end());
    argv.insert(argv.end(), {ToolPath("doorkit_probe"), dir.path + "node1.dat", "1",
                             "write:" + screen, "flush", "line:END"});
    return std::make_unique<PtyProcess>(argv, dir.path, std::vector<std::string>{}, 25, 80, fds);
  };

  {  // a pty as the serial line: write() fails with EINTR
    PtyPair line;
    dir.Write("NODE1.DAT", "COMDEVICE " + line.slavePath + "\r\n");
    auto door = start(
        {"-P", line.slavePath, "-e", "trace=write", "-e", "inject=write:error=EINTR:when=2"}, {});
    EXPECT_EQ(door->WaitExit(), 3) << door->Output();
    line.WaitFor("END\r\n");
    EXPECT_EQ(line.Output(), expected);
  }
  {  // a telnet socket: send() fails with EINTR
    TcpPair player;
    dir.Write("NODE1.DAT", "COMDEVICE DOOR32 DOOR32.SYS\r\n");
    auto door = start({"-e", "trace=sendto", "-e", "inject=sendto:error=EINTR:when=2"},
                      {{player.server, kSocketFd}});
    player.CloseServer();
    EXPECT_EQ(door->WaitExit(), 3) << door->Output();
    player.WaitFor("END\r\n");
    EXPECT_EQ(player.Output(), expected);
  }
}

}  // namespace

}  // namespace zorb
