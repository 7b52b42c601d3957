#pragma once
// The sysop at ZORB's configuration console: a LORD directory and a ZORB
// directory of their own, build/ZORB.EXE copied into the latter (its
// HomeDir), the program started on a pty from a third directory, keys typed
// as a sysop types them and the screen read back.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/list_files.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace zorb {

struct ConsoleSession {
  ConsoleSession();  // root/zorb/ with ZORB.EXE, root/lord/ with lord.exe, root/work/

  TempDir root;
  std::string home;  // root + "zorb/", ZORB's HomeDir
  std::string lord;  // root + "lord/", LordDir
  std::string work;  // root + "work/", the working directory of the run

  // Writes home + "zorb.cfg" for LORD in `lord` with `batchName` in it.
  void WriteConfig(const std::string& batchName = "START.BAT", const std::string& slots = "2");
  // Writes (or reads) a file of the LORD directory.
  void WriteLord(const std::string& name, const std::string& bytes);
  std::string ReadLord(const std::string& name) const;
  bool LordHas(const std::string& name) const;

  // Starts ZORB.EXE with `args` in `work`.
  void Start(const std::vector<std::string>& args = {"CONFIG"});

  // Waits for `text` in the plain output (see PlainOutput) after the
  // previous match; on a timeout records a test failure showing the screen
  // and returns false.
  bool Expect(const std::string& text, int timeoutMs = kWaitMs);
  // Waits until the program reads single keys, then types them.
  void Keys(const std::string& keys);
  // Waits until the program reads a line, then types it and Enter.
  void Line(const std::string& text);
  // Waits for the main menu (its last line).
  bool ExpectMenu();

  // What the terminal shows now.
  std::string Screen();
  // Everything written so far without its escape sequences (colours,
  // clearing) and carriage returns, as the plain text a sysop reads,
  // scrolled lines included; lines end in "\n".
  std::string PlainOutput();
  // The plain output since the last Expect match (what came after it).
  std::string OutputSinceMatch();
  // The program's exit code (-1 when it still runs after `timeoutMs`).
  int Exit(int timeoutMs = kWaitMs);

  std::unique_ptr<PtyProcess> zorb;
  size_t matchedTo = 0;  // where the next Expect searches the plain output
};

// Every file of the directory (names as stored) with its bytes.
std::map<std::string, std::string> DirectoryFiles(const std::string& dir);

}  // namespace zorb
