/*
 * Drives a configuration console on a pseudo-terminal. The constructor lays out the directories,
 * the Write calls add files, and Start launches the program, which must come before any call that
 * reads the screen or types. Expect searches the plain output from matchedTo and moves that mark
 * past each match, so expectations have to follow the order in which the texts appear. Keys and
 * Line first wait for the matching terminal mode, because that shows which kind of read the
 * program has reached.
 */
#include "tests/support/console_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/paths.h"
#include "tests/support/plain_text.h"
#include "tests/support/screen.h"

namespace zorb {

namespace {

// Polls the terminal's settings until the program has put it into the
// wanted input mode (canonical or single keys), or the deadline passes.
bool WaitForInputMode(const PtyProcess& zorb, bool canonical, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    bool isCanonical = (zorb.Settings().c_lflag & ICANON) != 0;
    // The mode is tested before the deadline, so a timeout of 0 still gets one check.
    if (isCanonical == canonical) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

// These paths are built from root, so root has to stay declared before them: members are
// initialised in the order of declaration.
ConsoleSession::ConsoleSession()
    : home(root.path + "zorb/"), lord(root.path + "lord/"), work(root.path + "work/") {
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(work);
  CopyZorbTo(home);
  root.Write("lord/lord.exe", "");
}

void ConsoleSession::WriteConfig(const std::string& batchName, const std::string& slots) {
  // With the defaults the file holds three CR LF lines: the LORD directory, that directory
  // followed by START.BAT, and 2.
  root.Write("zorb/zorb.cfg", DosText({lord, lord + batchName, slots}));
}

void ConsoleSession::WriteLord(const std::string& name, const std::string& bytes) {
  root.Write("lord/" + name, bytes);
}

std::string ConsoleSession::ReadLord(const std::string& name) const {
  return root.Read("lord/" + name);
}

bool ConsoleSession::LordHas(const std::string& name) const { return root.Exists("lord/" + name); }

void ConsoleSession::Start(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {home + "ZORB.EXE"};
  argv.insert(argv.end(), args.begin(), args.end());
  zorb = std::make_unique<PtyProcess>(argv, work);
}

bool ConsoleSession::Expect(const std::string& text, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    std::string plain = PlainOutput();
    // matchedTo counts characters of the plain text, not raw bytes. A match of 5 characters at 10
    // moves it to 15, so the same text is not matched twice.
    size_t at = plain.find(text, matchedTo);
    if (at != std::string::npos) {
      matchedTo = at + text.size();
      return true;
    }
    if (zorb->out.closed || std::chrono::steady_clock::now() >= deadline) break;
    PumpPty(zorb->out, 20);  // wakes as soon as output comes
  }
  ADD_FAILURE() << "no \"" << text << "\" on the screen:\n" << Screen();
  return false;
}

void ConsoleSession::Keys(const std::string& keys) {
  // A timeout here records a failure without ending the test, and the keys are still sent.
  EXPECT_TRUE(WaitForInputMode(*zorb, false, kWaitMs)) << "the console never read a key";
  zorb->Send(keys);
}

void ConsoleSession::Line(const std::string& text) {
  EXPECT_TRUE(WaitForInputMode(*zorb, true, kWaitMs)) << "the console never read a line";
  // Enter sends CR, which a terminal in its usual line mode hands to the program as a newline.
  zorb->Send(text + "\r");
}

bool ConsoleSession::ExpectMenu() { return Expect(")uit the ZORB Config System"); }

std::string ConsoleSession::Screen() {
  ScreenModel screen;
  // The whole output is replayed into a fresh screen, so clears and cursor moves take effect again
  // from the start.
  screen.Feed(zorb->Output());
  return screen.Text();
}

std::string ConsoleSession::OutputSinceMatch() {
  std::string plain = PlainOutput();
  return plain.substr(std::min(matchedTo, plain.size()));
}

std::string ConsoleSession::PlainOutput() { return PlainText(zorb->Output()); }

int ConsoleSession::Exit(int timeoutMs) { return zorb->WaitExit(timeoutMs); }

std::map<std::string, std::string> DirectoryFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Subdirectories are skipped and not descended into.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

}  // namespace zorb
