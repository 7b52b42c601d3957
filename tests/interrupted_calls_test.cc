// A file call cut short by a signal (EINTR, as a network or user-space file
// system gives it) is made again: the maintenance pass ends as it would have
// without the interruption. strace puts the EINTR into build/ZORB.EXE MAINT's
// real system calls, one kind of call at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/list_files.h"
#include "tests/support/plain_text.h"
#include "tests/support/run_capture.h"
#include "tests/support/zorb_beside_lord.h"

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

}  // namespace
