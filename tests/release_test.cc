// The release archives, made by ./release from the real builds (build/ and
// build-win32/): exactly their files, the texts of the .zip in DOS text,
// stripped programs whose debug data is released beside them (the Windows
// one as an archive of its own), the same bytes from the same build, and a
// failure's location that addr2line turns into ZORB's source line from the
// debug file, or from the program with the debug file beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/support/paths.h"
#include "tests/support/read_only.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_search.h"
#include "tests/support/wine.h"

namespace zorb {

namespace {

const std::string kVersion = ZORB_VERSION;
const std::string kZip = "zorb-" + kVersion + "-win32.zip";
const std::string kTar = "zorb-" + kVersion + "-linux-x86_64.tar.gz";
const std::string kWinDebug = "zorb-" + kVersion + "-win32.debug";
const std::string kWinDebugZip = "zorb-" + kVersion + "-win32-debug.zip";
const std::string kLinuxDebug = "zorb-" + kVersion + "-linux-x86_64.debug";
const std::string kTop = "zorb-" + kVersion + "/";  // the tarball's directory

CapturedRun Release(const std::string& win32Build, const std::string& outDir) {
  return RunCaptured({SourceDir() + "release", "--win32-build", win32Build, "--linux-build",
                      BinaryDir(), "--out-dir", outDir},
                     "", "", 60000);
}

std::string Output(const std::vector<std::string>& argv) { return RunCaptured(argv).output; }

// The section headers objdump shows for `program`.
std::string Sections(const std::string& objdump, const std::string& program) {
  return Output({objdump, "-h", program});
}

// Expects DOS text: printable ASCII, every line ended by CR LF, lines of at
// most `width` characters; returns the number of lines.
size_t ExpectDosText(const std::string& text, size_t width) {
  size_t lines = 0, start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    EXPECT_TRUE(c == '\r' || c == '\n' || (c >= ' ' && c < 127)) << "byte " << i;
    if (c == '\n') {
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare LF at byte " << i;
      EXPECT_LE(i - 1 - start, width) << "line " << lines + 1 << " is too wide for a DOS screen";
      start = i + 1;
      ++lines;
    } else if (c == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a bare CR at byte " << i;
    }
  }
  EXPECT_EQ(start, text.size()) << "the last line has no CR LF";
  return lines;
}

// "Runtime error NNN at SSSS:OOOO." in `output`: the location as one number,
// 0 when there is no report.
unsigned long ReportedLocation(const std::string& output, const std::string& code) {
  std::smatch match;
  if (!std::regex_search(
          output, match,
          std::regex("Runtime error " + code + " at ([0-9A-F]{4}):([0-9A-F]{4})\\.\r\n")))
    return 0;
  return std::stoul(match[1].str() + match[2].str(), nullptr, 16);
}

std::string Hex(unsigned long value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", value);
  return text;
}

// One ./release of the real builds for all the cases.
class ReleaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::filesystem::exists(WinZorbExe())) return;
    dist_ = new TempDir;
    run_ = new CapturedRun(Release(WinBuildDir(), dist_->path));
  }
  static void TearDownTestSuite() {
    delete dist_;
    delete run_;
    dist_ = nullptr;
    run_ = nullptr;
  }
  void SetUp() override {
    if (dist_ == nullptr) GTEST_SKIP() << "build-win32/ZORB.EXE was not built";
    ASSERT_EQ(run_->exitCode, 0) << run_->output;
  }
  static std::string Dist(const std::string& name) { return dist_->path + name; }
  static std::string Unzip(const std::string& entry, const std::string& zip = kZip) {
    return Output({"unzip", "-p", Dist(zip), entry});
  }

  static TempDir* dist_;
  static CapturedRun* run_;
};
TempDir* ReleaseTest::dist_ = nullptr;
CapturedRun* ReleaseTest::run_ = nullptr;

TEST_F(ReleaseTest, ZipHoldsTheStrippedWindowsProgramAndItsTextsInDosText) {
  EXPECT_EQ(Output({"unzip", "-Z1", Dist(kZip)}), "ZORB.EXE\nZORB.TXT\nLICENSE.TXT\nCHANGES.TXT\n");

  TempDir unpacked;
  std::string program = unpacked.Write("ZORB.EXE", Unzip("ZORB.EXE"));
  std::string sections = Sections("i686-w64-mingw32-objdump", program);
  EXPECT_TRUE(Contains(Output({"i686-w64-mingw32-objdump", "-f", program}), "pei-i386"))
      << "the 32-bit build";
  EXPECT_FALSE(Contains(sections, ".debug_info")) << sections;
  EXPECT_TRUE(Contains(sections, ".gnu_debuglink")) << sections;
  EXPECT_TRUE(Contains(Output({"i686-w64-mingw32-objdump", "-s", "-j", ".gnu_debuglink", program}),
                       "zorb-" + kVersion))
      << "the link names the debug file";

  std::string guide = Unzip("ZORB.TXT");
  EXPECT_EQ(guide.substr(0, 36), "ZORB for Windows - the sysop's guide");
  EXPECT_GT(ExpectDosText(guide, 78), 100u);
  std::string license = Unzip("LICENSE.TXT");
  ExpectDosText(license, 79);
  EXPECT_TRUE(Contains(license, "MIT License\r\n"));
  EXPECT_TRUE(Contains(license, "Copyright (c) 2026 ZORB developers\r\n"));
  std::string changes = Unzip("CHANGES.TXT");
  ExpectDosText(changes, 79);
  EXPECT_TRUE(Contains(changes, "\r\n## " + kVersion + " ")) << "the release's own entry";
}

// The Windows program's debug data is an archive of its own, its one entry
// named as the program's debug link names it; no loose copy beside it.
TEST_F(ReleaseTest, WindowsDebugDataIsAnArchiveOfItsOwn) {
  EXPECT_EQ(Output({"unzip", "-Z1", Dist(kWinDebugZip)}), kWinDebug + "\n");
  EXPECT_FALSE(dist_->Exists(kWinDebug));
  TempDir unpacked;
  std::string debug = unpacked.Write(kWinDebug, Unzip(kWinDebug, kWinDebugZip));
  EXPECT_TRUE(Contains(Output({"i686-w64-mingw32-objdump", "-f", debug}), "pei-i386"));
  EXPECT_TRUE(Contains(Sections("i686-w64-mingw32-objdump", debug), ".debug_info"));
  std::string program = unpacked.Write("ZORB.EXE", Unzip("ZORB.EXE"));
  RunCaptured({"i686-w64-mingw32-objcopy", "--dump-section",
               ".gnu_debuglink=" + unpacked.path + "link", program, unpacked.path + "copy"});
  // The section: the file's name, a NUL, padding and a checksum.
  std::string link = unpacked.Read("link");
  EXPECT_EQ(link.substr(0, link.find('\0')), kWinDebug) << "the program's link names the entry";
}

TEST_F(ReleaseTest, GuideNamesTheLineWordsAndTheDebugArchive) {
  std::string guide = Unzip("ZORB.TXT");
  for (const char* word :
       {"COMDEVICE \\\\.\\COM3", "COMDEVICE STDIO", "COMDEVICE DOOR32", "BBSTYPE", "DOOR32.SYS",
        "LOCKBAUD", "XFOSSIL", "ZORB.EXE MAINT", "call C:\\DOORS\\LORD\\zorb2.bat * 2",
        // how a failure's location is read: the debug archive, the image base
        kWinDebugZip.c_str(), kWinDebug.c_str(), "0x400000", "cmd /c call START.BAT 1"}) {
    EXPECT_NE(guide.find(word), std::string::npos) << word;
  }
}

// The program needs no shared library but the C library's own. The
// sanitizer build's programs keep their runtimes, so there it asks nothing.
void ExpectOnlyTheCLibrary(const std::string& program) {
#ifndef __SANITIZE_ADDRESS__
  std::string dynamic = Output({"readelf", "-d", program});
  std::smatch needed;
  for (std::string rest = dynamic;
       std::regex_search(rest, needed, std::regex("\\(NEEDED\\).*\\[(.*)\\]"));
       rest = needed.suffix()) {
    EXPECT_TRUE(needed[1] == "libc.so.6" || needed[1] == "libm.so.6" ||
                needed[1] == "ld-linux-x86-64.so.2")
        << program << ": " << needed[1];
  }
#else
  (void)program;
#endif
}

// The wrapper scripts of doc/boards/, by name.
std::vector<std::string> BoardScripts() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "doc/boards"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ReleaseTest, TarballHoldsTheStrippedLinuxProgramItsGuidesAndLicence) {
  std::vector<std::string> entries = SplitTextLines(Output({"tar", "-tzf", Dist(kTar)}));
  // Nothing else: no stand-in, test program or fixture of the tests.
  std::vector<std::string> expected = {kTop,
                                       kTop + "LICENSE",
                                       kTop + "LINUX.md",
                                       kTop + "ZORB.EXE",
                                       kTop + "ZORB.TXT",
                                       kTop + "zorb-batch",
                                       kTop + "boards/"};
  for (const std::string& script : BoardScripts()) expected.push_back(kTop + "boards/" + script);
  std::sort(expected.begin(), expected.end());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, expected);

  TempDir unpacked;
  ASSERT_EQ(RunCaptured({"tar", "-xzf", Dist(kTar), "-C", unpacked.path}).exitCode, 0);
  std::string program = unpacked.path + kTop + "ZORB.EXE";
  std::string sections = Sections("objdump", program);
  EXPECT_FALSE(Contains(sections, ".debug_info")) << sections;
  EXPECT_TRUE(Contains(sections, ".gnu_debuglink")) << sections;
  EXPECT_EQ(Output({program, "--version"}), "ZORB " + kVersion + "\r\n");
  // A sysop's machine needs only the C library: libtelnet and the C++
  // runtime are in the program.
  ExpectOnlyTheCLibrary(program);
  std::ifstream source(SourceDir() + "LICENSE", std::ios::binary);
  std::string license((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  EXPECT_EQ(unpacked.Read(kTop + "LICENSE"), license);
}

// What doc/LINUX.md tells a sysop to take from the archive is there: the
// batch interpreter under its own name, running batch files as the build's
// does and needing only the C library, the Windows guide it points to, and
// each board's wrapper script, executable and as the tree holds it.
TEST_F(ReleaseTest, TarballBringsWhatTheLinuxGuideNeeds) {
  TempDir unpacked;
  ASSERT_EQ(RunCaptured({"tar", "-xzf", Dist(kTar), "-C", unpacked.path}).exitCode, 0);
  const std::string top = unpacked.path + kTop;
  const std::string guide = unpacked.Read(kTop + "LINUX.md");
  ASSERT_FALSE(guide.empty());

  EXPECT_TRUE(Contains(guide, "zorb-batch"));
  const std::string batch = top + "zorb-batch";
  unpacked.Write("run.bat", JoinTextLines({"@ECHO OFF", "ECHO from %0 with %1", "GOTO END",
                                           "ECHO not this", ":END"}));
  CapturedRun run = RunCaptured({batch, "run.bat", "node3"}, unpacked.path);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "from run.bat with node3\r\n");
  EXPECT_FALSE(Contains(Sections("objdump", batch), ".debug_info"));
  ExpectOnlyTheCLibrary(batch);

  EXPECT_TRUE(Contains(guide, "ZORB.TXT"));
  std::ifstream windowsGuide(SourceDir() + "doc/ZORB.TXT", std::ios::binary);
  EXPECT_EQ(unpacked.Read(kTop + "ZORB.TXT"),
            std::string((std::istreambuf_iterator<char>(windowsGuide)),
                        std::istreambuf_iterator<char>()));

  for (const std::string& script : BoardScripts()) {
    EXPECT_TRUE(Contains(guide, script)) << script << " is not named in the guide";
    std::ifstream source(SourceDir() + "doc/boards/" + script, std::ios::binary);
    EXPECT_EQ(
        unpacked.Read(kTop + "boards/" + script),
        std::string((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>()))
        << script;
    EXPECT_EQ(access((top + "boards/" + script).c_str(), X_OK), 0) << script;
  }
}

TEST_F(ReleaseTest, SameBuildGivesTheSameArchives) {
  TempDir again;
  ASSERT_EQ(Release(WinBuildDir(), again.path).exitCode, 0);
  for (const std::string& name : {kZip, kTar, kWinDebugZip, kLinuxDebug}) {
    std::string first = dist_->Read(name);
    EXPECT_FALSE(first.empty()) << name;
    EXPECT_TRUE(first == again.Read(name)) << name;
  }
}

TEST_F(ReleaseTest, MissingProgramIsAnErrorAndNoArchive) {
  TempDir dir;
  dir.Write("build/README", "no program here\n");
  CapturedRun run = Release(dir.path + "build", dir.path + "out");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(Contains(run.output, "ZORB.EXE is missing")) << run.output;
  EXPECT_FALSE(dir.Exists("out/" + kZip));
  EXPECT_FALSE(dir.Exists("out/" + kTar));
}

// A failing read (zorb.cfg is a link to /proc/self/mem, which fails with
// EIO) in the released Linux program: addr2line names the line from the
// debug file, or with the debug file beside the program, and cannot from the
// program alone.
TEST_F(ReleaseTest, LinuxFailureLocationNamesTheSourceLineFromTheDebugFile) {
  TempDir unpacked;
  ASSERT_EQ(RunCaptured({"tar", "-xzf", Dist(kTar), "-C", unpacked.path}).exitCode, 0);
  std::string home = unpacked.path + kTop;
  ASSERT_EQ(symlink("/proc/self/mem", (home + "zorb.cfg").c_str()), 0);
  CapturedRun run = RunCaptured({home + "ZORB.EXE", "MAINT"}, home);
  EXPECT_EQ(run.exitCode, 100);
  unsigned long location = ReportedLocation(run.output, "100");
  ASSERT_NE(location, 0u) << run.output;

  EXPECT_TRUE(Contains(Output({"addr2line", "-e", home + "ZORB.EXE", Hex(location)}), "??"));
  std::string fromDebug = Output({"addr2line", "-e", Dist(kLinuxDebug), Hex(location)});
  EXPECT_EQ(fromDebug.rfind(SourceDir(), 0), 0u) << fromDebug;
  EXPECT_TRUE(Contains(fromDebug, ".cc:")) << fromDebug;
  std::filesystem::copy_file(Dist(kLinuxDebug), home + kLinuxDebug);
  EXPECT_EQ(Output({"addr2line", "-e", home + "ZORB.EXE", Hex(location)}), fromDebug);
}

// The released Windows program under 32-bit wine: a pass that must rewrite a
// read-only 3RDPARTY.DAT fails with 5. Its location (segment * 65536 +
// offset) is the offset from the image base, so addr2line takes the image
// base plus the location, in the debug file of the debug archive, or in the
// program with that file beside it; the program alone names no line.
TEST_F(ReleaseTest, WindowsFailureLocationNamesTheSourceLineFromTheDebugFile) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  TempDir dir;
  std::string home = dir.path + "zorb/";
  dir.Write("zorb/ZORB.EXE", Unzip("ZORB.EXE"));
  std::string lord = dir.path + "lord/";
  dir.Write("zorb/zorb.cfg", JoinTextLines({WinePath(lord), WinePath(lord + "START.BAT"), "2"}));
  dir.Write("lord/LORD.EXE", "LORD");
  dir.Write("lord/START.BAT", JoinTextLines({"@echo off", "LORDBOOT"}));
  std::vector<std::string> modules;
  for (int i = 1; i <= 12; ++i) {
    modules.push_back("IGM\\M" + std::to_string(i) + ".EXE *");
    modules.push_back("Module " + std::to_string(i));
  }
  std::string dat = dir.Write("lord/3RDPARTY.DAT", JoinTextLines(modules));
  ASSERT_TRUE(MakeReadOnly(dat));
  PipedRun run = RunUnderWine({home + "ZORB.EXE", "MAINT"}, home);
  EXPECT_EQ(run.exitCode, 5) << run.output << run.errors;
  unsigned long location = ReportedLocation(run.output, "005");
  ASSERT_NE(location, 0u) << run.output;

  std::string base = Output({"i686-w64-mingw32-objdump", "-p", home + "ZORB.EXE"});
  std::smatch match;
  ASSERT_TRUE(std::regex_search(base, match, std::regex("ImageBase\\s+([0-9a-fA-F]+)"))) << base;
  EXPECT_EQ(std::stoul(match[1].str(), nullptr, 16), 0x400000u) << "as the guide gives it";
  std::string address = Hex(0x400000 + location);
  EXPECT_TRUE(Contains(Output({"addr2line", "-e", home + "ZORB.EXE", address}), "??"));

  TempDir unpacked;
  std::string debug = unpacked.Write(kWinDebug, Unzip(kWinDebug, kWinDebugZip));
  // Debian's addr2line reads the Windows build's files as well as the
  // cross build's binutils do.
  std::string where = Output({"addr2line", "-e", debug, address});
  EXPECT_EQ(where.rfind(SourceDir(), 0), 0u) << where;
  EXPECT_TRUE(Contains(where, ".cc:")) << where;
  EXPECT_EQ(Output({"i686-w64-mingw32-addr2line", "-e", debug, address}), where);
  dir.Write("zorb/" + kWinDebug, unpacked.Read(kWinDebug));
  EXPECT_EQ(Output({"addr2line", "-e", home + "ZORB.EXE", address}), where);
}

// cmake --install of the Linux build: what the Linux archive holds (the
// program, zorb-batch, the guides, the boards' wrappers and the licence) in
// a directory of their own under the prefix, nothing else.
TEST(CmakeInstallTest, ProgramAndGuidesGoIntoADirectoryOfTheirOwn) {
  TempDir prefix;
  CapturedRun run = RunCaptured({"cmake", "--install", BinaryDir(), "--prefix", prefix.path});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix.path))
    found.push_back(entry.path().string().substr(prefix.path.size()));
  std::sort(found.begin(), found.end());
  std::vector<std::string> expected = {"zorb",           "zorb/LICENSE",  "zorb/LINUX.md",
                                       "zorb/ZORB.EXE",  "zorb/ZORB.TXT", "zorb/boards",
                                       "zorb/zorb-batch"};
  for (const std::string& script : BoardScripts()) expected.push_back("zorb/boards/" + script);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  // It runs from there: without a batch file it tells its usage.
  EXPECT_EQ(RunCaptured({prefix.path + "zorb/zorb-batch"}).exitCode, 2);
  EXPECT_EQ(Output({prefix.path + "zorb/ZORB.EXE", "--version"}), "ZORB " + kVersion + "\r\n");
}

}  // namespace

}  // namespace zorb
