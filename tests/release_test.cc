// The release archive for Windows sysops, made by ./release from a build
// directory: exactly ZORB.EXE and the guide, the guide in DOS text, and the
// same bytes from the same build.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/paths.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace {

class ReleaseTest : public ::testing::Test {
 protected:
  // Packs a build directory whose ZORB.EXE is `program` into `zip`.
  CapturedRun Release(const std::string& zip) {
    return RunCaptured({SourceDir() + "release", "--build-dir", dir_.path + "build", "--out", zip});
  }
  std::string Unzip(const std::string& zip, const std::string& entry) {
    return RunCaptured({"unzip", "-p", zip, entry}).output;
  }
  TempDir dir_;
  // Not an executable: the script only packs it, byte for byte, 0xFF included.
  const std::string program_ = std::string("MZ\x90\x00\xff\r\n\x1a", 8);
};

TEST_F(ReleaseTest, ArchiveHoldsTheProgramAndTheGuideInDosText) {
  dir_.Write("build/ZORB.EXE", program_);
  std::string zip = dir_.path + "out/zorb-win64.zip";
  CapturedRun run = Release(zip);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  CapturedRun list = RunCaptured({"unzip", "-Z1", zip});
  ASSERT_EQ(list.exitCode, 0) << list.output;
  EXPECT_EQ(list.output, "ZORB.EXE\nZORB.TXT\n");
  EXPECT_EQ(Unzip(zip, "ZORB.EXE"), program_);

  std::string guide = Unzip(zip, "ZORB.TXT");
  ASSERT_GT(guide.size(), 1000u);
  EXPECT_EQ(guide.substr(0, 36), "ZORB for Windows - the sysop's guide");
  size_t lines = 0, start = 0;
  for (size_t i = 0; i < guide.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(guide[i]);
    ASSERT_TRUE(c == '\r' || c == '\n' || (c >= ' ' && c < 127)) << "byte " << i;
    if (c == '\n') {
      ASSERT_GT(i, 0u);
      ASSERT_EQ(guide[i - 1], '\r') << "a bare LF at byte " << i;
      EXPECT_LE(i - 1 - start, 78u) << "line " << lines + 1 << " is too wide for a DOS screen";
      start = i + 1;
      ++lines;
    } else if (c == '\r') {
      ASSERT_TRUE(i + 1 < guide.size() && guide[i + 1] == '\n') << "a bare CR at byte " << i;
    }
  }
  EXPECT_EQ(start, guide.size()) << "the last line has no CR LF";
  EXPECT_GT(lines, 100u);
}

TEST_F(ReleaseTest, GuideNamesTheControlFileWordsOfTheLine) {
  dir_.Write("build/ZORB.EXE", program_);
  std::string zip = dir_.path + "zorb.zip";
  ASSERT_EQ(Release(zip).exitCode, 0);
  std::string guide = Unzip(zip, "ZORB.TXT");
  for (const char* word :
       {"COMDEVICE \\\\.\\COM3", "COMDEVICE STDIO", "COMDEVICE DOOR32", "BBSTYPE", "DOOR32.SYS",
        "LOCKBAUD", "XFOSSIL", "ZORB.EXE MAINT", "call C:\\DOORS\\LORD\\zorb2.bat * 2"}) {
    EXPECT_NE(guide.find(word), std::string::npos) << word;
  }
}

TEST_F(ReleaseTest, SameBuildGivesTheSameArchive) {
  dir_.Write("build/ZORB.EXE", program_);
  ASSERT_EQ(Release(dir_.path + "a.zip").exitCode, 0);
  ASSERT_EQ(Release(dir_.path + "b.zip").exitCode, 0);
  std::string a = dir_.Read("a.zip");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, dir_.Read("b.zip"));
}

TEST_F(ReleaseTest, MissingProgramIsAnErrorAndNoArchive) {
  dir_.Write("build/README", "no program here\n");
  CapturedRun run = Release(dir_.path + "none.zip");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("ZORB.EXE is missing"), std::string::npos) << run.output;
  EXPECT_FALSE(dir_.Exists("none.zip"));
}

}  // namespace
