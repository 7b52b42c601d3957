// The door kit's files as boards, DOS programs and editors leave them, read
// by the kit's test door (tools/posix/doorkit_probe) on a pty line: bare CR
// line ends and byte-order marks, DORINFO's name on nodes 10 and up, and
// names that are there but no file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/info_file.h"
#include "tests/support/list_files.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_search.h"

namespace zorb {

namespace {

// Ends each line with a bare CR, as a DOS program may write text.
std::string CrText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r";
  return text;
}

const char kMark[] = "\xEF\xBB\xBF";  // UTF-8 byte-order mark, as Notepad saves

// DORINFO of a remote caller on COM1 at 19200 bps with 25 minutes.
std::string Dorinfo(const std::string& first) {
  return DosText({"Board", "Mary", "Sysop", "COM1", "19200 BAUD,N,8,1", "0", first, "Player",
                  "Town", "1", "30", "25"});
}

class KitFilesTest : public ::testing::Test {
 protected:
  // A fresh directory holding `files` (name, bytes) and the control file
  // NODE<node>.DAT, which names the pty line first and then holds `control`,
  // with `lineEnd` after each line and `start` before the first.
  void Prepare(const std::string& node, const std::vector<std::string>& control,
               const std::vector<std::pair<std::string, std::string>>& files,
               const std::string& lineEnd = "\r\n", const std::string& start = "") {
    dir = std::make_unique<TempDir>();
    line = std::make_unique<PtyPair>();
    std::string text = start + "COMDEVICE " + line->slavePath + lineEnd;
    for (const std::string& l : control) text += l + lineEnd;
    dir->Write("NODE" + node + ".DAT", text);
    for (const auto& [name, bytes] : files) dir->Write(name, bytes);
  }

  // The test door for `node` there: it reports the caller's data into r.txt.
  std::unique_ptr<PtyProcess> Launch(const std::string& node) {
    return std::make_unique<PtyProcess>(
        std::vector<std::string>{ToolPath("doorkit_probe"), dir->path + "node" + node + ".dat",
                                 node, "report:r.txt", "line:END"},
        dir->path);
  }

  std::unique_ptr<PtyProcess> Start(const std::string& node,
                                    const std::vector<std::string>& control,
                                    const std::vector<std::pair<std::string, std::string>>& files,
                                    const std::string& lineEnd = "\r\n",
                                    const std::string& start = "") {
    Prepare(node, control, files, lineEnd, start);
    return Launch(node);
  }

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<PtyPair> line;
};

TEST_F(KitFilesTest, BareCrLineEndsAndByteOrderMarks) {
  // Read as one line, a DOOR.SYS gave no speed and no minutes: the caller
  // became a local logon with none of the day's time.
  const std::vector<std::string> doorSys = {
      "COM1:", "19200", "8", "1", "19200", "Y", "Y", "Y", "Y", "Jane Player",
      "Town",  "",      "",  "",  "10",    "1", "",  "",  "45"};
  const std::vector<std::string> info = InfoFileLines({.minutes = 40, .name = "Seth Able"});
  struct FileCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string lineEnd, start;  // of the control file
    std::string report;
  };
  const std::vector<FileCase> cases = {
      {"DOOR.SYS and control file with bare CR",
       {{"DOOR.SYS", CrText(doorSys)}},
       "\r",
       "",
       "first=Jane\r\nlast=Player\r\nuser=Jane\r\nminutes=45"},
      {"DOOR.SYS and control file with a byte-order mark",
       {{"DOOR.SYS", kMark + DosText(doorSys)}},
       "\r\n",
       kMark,
       "first=Jane\r\nlast=Player\r\nuser=Jane\r\nminutes=45"},
      {"INFO.<node> with bare CR", {{"INFO.1", CrText(info)}}, "\r\n", "", "minutes=40"},
      {"INFO.<node> with a byte-order mark",
       {{"INFO.1", kMark + DosText(info)}},
       "\r\n",
       "",
       "first=Seth Able\r\nlast=\r\nuser=Seth Able\r\nminutes=40"},
  };
  for (const FileCase& c : cases) {
    auto door = Start("1", {"BBSTYPE DOORSYS"}, c.files, c.lineEnd, c.start);
    ASSERT_TRUE(line->WaitFor("END")) << c.name << door->Output();
    EXPECT_EQ(door->WaitExit(), 3) << c.name;
    const std::string r = dir->Read("r.txt");
    EXPECT_TRUE(Contains(r, c.report)) << c.name << r;
    EXPECT_TRUE(
        Contains(r, "speed=" + std::string(c.files[0].first == "INFO.1" ? "38400" : "19200") +
                        "\r\nlocked=") &&
        Contains(r, "local=no"))
        << c.name << r;
  }
}

TEST_F(KitFilesTest, DorinfoNamesOfNodesTenAndUp) {
  // DOS holds one character for the node: boards write DORINFO0.DEF for node
  // 10 (QuickBBS, RemoteAccess) or DORINFOA.DEF (Synchronet, OpenDoors), and
  // older ones DORINFO1.DEF whatever the node.
  struct NameCase {
    std::string node;
    std::vector<std::string> present;  // each holds a caller named by its file
    std::string readFrom;              // "" : none, the error display
  };
  const std::vector<NameCase> cases = {
      {"3", {"DORINFO3.DEF", "DORINFO1.DEF"}, "DORINFO3.DEF"},
      {"10", {"DORINFO0.DEF"}, "DORINFO0.DEF"},
      {"10", {"DORINFOA.DEF", "DORINFO1.DEF"}, "DORINFOA.DEF"},
      {"10", {"DORINFO0.DEF", "DORINFOA.DEF"}, "DORINFO0.DEF"},
      {"10", {"DORINFO1.DEF"}, "DORINFO1.DEF"},
      {"11", {"DORINFOA.DEF"}, "DORINFOA.DEF"},
      {"11", {"DORINFOB.DEF"}, "DORINFOB.DEF"},
      {"15", {"DORINFOF.DEF", "DORINFO1.DEF"}, "DORINFOF.DEF"},
      {"36", {"DORINFOZ.DEF"}, "DORINFOZ.DEF"},
      {"40", {"DORINFO1.DEF"}, "DORINFO1.DEF"},
      {"10", {"DORINFO10.DEF"}, ""},
      {"12", {}, ""},
  };
  for (const NameCase& c : cases) {
    const std::string what = "node " + c.node + " reading " + c.readFrom;
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : c.present) files.push_back({name, Dorinfo(name.substr(7, 1))});
    auto door = Start(c.node, {"BBSTYPE QUICK"}, files);
    if (c.readFrom.empty()) {
      const std::string shown =
          c.node == "10" ? "DORINFO0.DEF or DORINFOA.DEF" : "DORINFOB.DEF or DORINFOC.DEF";
      EXPECT_TRUE(door->WaitFor("ERROR: Can't open " + shown)) << what << door->Output();
      EXPECT_EQ(door->WaitExit(), 0) << what;
      continue;
    }
    ASSERT_TRUE(line->WaitFor("END")) << what << door->Output();
    EXPECT_EQ(door->WaitExit(), 3) << what;
    const std::string r = dir->Read("r.txt");
    EXPECT_TRUE(Contains(r, "first=" + c.readFrom.substr(7, 1) + "\r\nlast=Player\r\n"))
        << what << r;
    EXPECT_TRUE(Contains(r, "minutes=25")) << what << r;
  }
}

TEST_F(KitFilesTest, NameThatIsNoFileIsThatFilesFailure) {
  // A directory or a link that leads nowhere under the name of the caller's
  // file fails as that file: never a missing file, which would make a local
  // logon wait for a name nobody types, or read another node's DORINFO1.DEF.
  struct KindCase {
    const char* name;
    std::string fileName;
    bool directory;  // else a link to a missing file
    std::string control;
    int failure;
  };
  const std::vector<KindCase> cases = {
      {"INFO.<node> a directory", "INFO.3", true, "BBSTYPE LOCAL", 5},
      {"INFO.<node> a broken link", "INFO.3", false, "BBSTYPE LOCAL", 2},
      {"DORINFO3.DEF a directory", "DORINFO3.DEF", true, "BBSTYPE QUICK", 5},
      {"DORINFO3.DEF a broken link", "DORINFO3.DEF", false, "BBSTYPE QUICK", 2},
      {"DOOR.SYS a directory", "DOOR.SYS", true, "BBSTYPE DOORSYS", 5},
      {"DOOR32.SYS a directory", "DOOR32.SYS", true, "BBSTYPE DOOR32", 5},
      {"DOOR32.SYS a broken link", "DOOR32.SYS", false, "BBSTYPE DOOR32", 2},
  };
  for (const KindCase& c : cases) {
    // A good DORINFO1.DEF lies beside it.
    Prepare("3", {c.control}, {{"DORINFO1.DEF", Dorinfo("1")}});
    const std::string path = dir->path + c.fileName;
    if (c.directory) {
      std::filesystem::create_directory(path);
    } else {
      ASSERT_EQ(symlink((dir->path + "gone").c_str(), path.c_str()), 0);
    }
    auto door = Launch("3");
    EXPECT_EQ(door->WaitExit(), c.failure) << c.name << door->Output();
    EXPECT_FALSE(Contains(door->Output(), "Please enter your name")) << c.name;
    EXPECT_FALSE(dir->Exists("r.txt")) << c.name;
    EXPECT_EQ(line->Output(), "") << c.name;
  }
}

}  // namespace

}  // namespace zorb
