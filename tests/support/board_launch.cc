#include "tests/support/board_launch.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/dos_files.h"
#include "tests/support/child_process.h"
#include "tests/support/clock.h"
#include "tests/support/paths.h"

namespace zorb {

// The NODE<n>.DAT line that says the DOOR32 socket carries no telnet (the
// guide's Synchronet Socket I/O block must quote it).
const char kNoTelnetLine[] = "NOTELNET";

namespace {

constexpr int kEnigmaRows = 25;
constexpr int kSynchronetRows = 24;  // the caller's, as its NAWS gave them
constexpr int kColumns = 80;
// Where each board's door finds the caller's socket: the numbers its
// DOOR32.SYS says (tests/boards/).
constexpr int kSynchronetSocketFd = 12;
constexpr int kWwivListeningFd = 3;
constexpr int kWwivSocketFd = 4;
constexpr int kWwivLockFd = 5;
constexpr int kWwivPipeFds[2] = {6, 7};
// What the WWIV caller sent before the door started, for the board to read.
const char kWwivEarlyBytes[] = "early keys for the board";

constexpr unsigned char kIac = 255, kSb = 250, kSe = 240, kWill = 251, kDont = 254;

// A process's /proc stat line ("" once it is gone).
std::string ProcessStat(const char* pid) {
  std::ifstream in(std::string("/proc/") + pid + "/stat", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct DropFile {
  std::string fixture;  // under tests/boards/
  std::string written;  // where the board writes it, under the test's directory
};

std::vector<DropFile> DropFiles(Board board) {
  switch (board) {
    case Board::kEnigmaStdio:
      return {{"enigma/door32.sys", "srv/enigma/drop/node1/door32.sys"},
              {"enigma/DOOR.SYS", "srv/enigma/drop/node1/DOOR.SYS"}};
    case Board::kSynchronetStdio:
      return {{"synchronet/standard-io/DOOR32.SYS", "sbbs/node1/DOOR32.SYS"},
              {"synchronet/standard-io/DOOR.SYS", "sbbs/node1/DOOR.SYS"},
              {"synchronet/standard-io/DORINFO1.DEF", "sbbs/node1/DORINFO1.DEF"}};
    case Board::kSynchronetSocket:
      return {{"synchronet/socket-io/DOOR32.SYS", "sbbs/node1/DOOR32.SYS"}};
    case Board::kWwivStdio:
    case Board::kWwivSocket:
      break;
  }
  std::vector<DropFile> files;
  for (const char* name :
       {"door32.sys", "door.sys", "chain.txt", "dorinfo1.def", "callinfo.bbs", "pcboard.sys"})
    files.push_back({std::string("wwiv/") + name, std::string("srv/wwiv/e/1/temp/") + name});
  return files;
}

// The termios a board gives the door's pty.
termios EnigmaModes() {
  // node-pty's defaults: cooked, echo, 38400.
  termios t = {};
  t.c_iflag = ICRNL | IXON | IXANY | IMAXBEL | BRKINT | IUTF8;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CREAD | CS8 | HUPCL;
  t.c_lflag = ICANON | ISIG | IEXTEN | ECHO | ECHOE | ECHOK | ECHOKE | ECHOCTL;
  t.c_cc[VEOF] = 4;
  t.c_cc[VERASE] = 0177;
  t.c_cc[VWERASE] = 23;
  t.c_cc[VKILL] = 21;
  t.c_cc[VREPRINT] = 18;
  t.c_cc[VINTR] = 3;
  t.c_cc[VQUIT] = 034;
  t.c_cc[VSUSP] = 26;
  t.c_cc[VSTART] = 17;
  t.c_cc[VSTOP] = 19;
  t.c_cc[VLNEXT] = 22;
  t.c_cc[VDISCARD] = 15;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B38400);
  cfsetospeed(&t, B38400);
  return t;
}

termios SynchronetModes() {
  // external(): glibc's TTYDEF_* with 7 bits and parity, and speed B0,
  // because the cflag is set after the speed.
  termios t = {};
  t.c_iflag = BRKINT | ISTRIP | ICRNL | IMAXBEL | IXON | IXANY;
  t.c_oflag = OPOST | ONLCR | XTABS;
  t.c_cflag = CREAD | CS7 | PARENB | HUPCL;
  t.c_lflag = ECHO | ICANON | ISIG | IEXTEN | ECHOE | ECHOKE | ECHOCTL;
  t.c_cc[VEOF] = 4;
  t.c_cc[VERASE] = 0177;
  t.c_cc[VKILL] = 21;
  t.c_cc[VREPRINT] = 18;
  t.c_cc[VINTR] = 3;
  t.c_cc[VQUIT] = 034;
  t.c_cc[VSUSP] = 26;
  t.c_cc[VSTART] = 17;
  t.c_cc[VSTOP] = 19;
  t.c_cc[VLNEXT] = 22;
  t.c_cc[VDISCARD] = 15;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  t.c_cc[VWERASE] = 23;
  cfsetispeed(&t, B0);
  cfsetospeed(&t, B0);
  return t;
}

termios WwivModes() {
  // WWIV fills the control characters by the BSD slot numbers, which on
  // Linux land in other slots: intr ^D, eof ^W, kill DEL, start ^C, stop ^\,
  // min 18, time 21, and so on.
  termios t = {};
  t.c_iflag = ISTRIP | IXON | IXANY | ICRNL;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CREAD | CS8;
  t.c_lflag = ISIG | ICANON | ECHO;
  const unsigned char bsd[] = {4,  0,  0,  0177, 23, 21, 18, 8, 3, 034,
                               26, 25, 17, 19,   22, 15, 1,  0, 20};
  for (size_t i = 0; i < sizeof bsd && i < NCCS; ++i) t.c_cc[i] = static_cast<cc_t>(bsd[i]);
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  return t;
}

// Synchronet's telnet_interpret(): commands stripped, IAC IAC one 0xFF, and
// (the caller not in binary mode) CR LF and CR NUL arrive as CR.
std::string SynchronetInterpret(const std::string& bytes, std::string& command, char& last) {
  std::string out;
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!command.empty()) {
      command += ch;
      const unsigned char verb = static_cast<unsigned char>(command[1]);
      if (command.size() == 2 && verb == kIac) {
        out += ch;
        command.clear();
      } else if (command.size() == 2 && verb < kSb) {
        command.clear();
      } else if (command.size() == 3 && verb >= kWill && verb <= kDont) {
        command.clear();
      } else if (verb == kSb && command.size() >= 4 &&
                 static_cast<unsigned char>(command[command.size() - 2]) == kIac && c == kSe) {
        command.clear();
      }
      continue;
    }
    if (last == '\r' && (ch == '\n' || ch == '\0')) {
      last = ch;
      continue;
    }
    last = ch;
    if (c == kIac) {
      command = ch;
      continue;
    }
    out += ch;
  }
  return out;
}

// WWIV's copy from the caller's socket to the pty: one byte at a time, IAC
// and the two bytes after it skipped, Ctrl-C dropped.
std::string WwivCopy(const std::string& bytes, int& skip) {
  std::string out;
  for (char ch : bytes) {
    if (skip > 0) {
      --skip;
    } else if (static_cast<unsigned char>(ch) == kIac) {
      skip = 2;
    } else if (ch != '\x03') {
      out += ch;
    }
  }
  return out;
}

// The processes of session `sid` that have not ended (zombies count as ended).
std::vector<int> SessionMembers(int sid) {
  std::vector<int> members;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return members;
  while (dirent* entry = readdir(proc)) {
    const int pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    const std::string stat = ProcessStat(entry->d_name);
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    int parent = 0, group = 0, session = 0;
    fields >> state >> parent >> group >> session;
    if (session == sid && state != 'Z') members.push_back(pid);
  }
  closedir(proc);
  return members;
}

void ReadAvailable(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

int LoopbackListener(int& client) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(listener, 4) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("no loopback listener");
  client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (client < 0 || connect(client, reinterpret_cast<sockaddr*>(&address), size) != 0)
    throw std::runtime_error("cannot connect on loopback");
  return listener;
}

bool IsPtyBoard(Board board) {
  return board == Board::kEnigmaStdio || board == Board::kSynchronetStdio ||
         board == Board::kWwivStdio;
}

bool IsSynchronet(Board board) {
  return board == Board::kSynchronetStdio || board == Board::kSynchronetSocket;
}

bool IsWwiv(Board board) { return board == Board::kWwivStdio || board == Board::kWwivSocket; }

}  // namespace

const char* BoardName(Board board) {
  switch (board) {
    case Board::kEnigmaStdio:
      return "ENiGMA io: stdio";
    case Board::kSynchronetStdio:
      return "Synchronet Standard I/O";
    case Board::kSynchronetSocket:
      return "Synchronet Socket I/O";
    case Board::kWwivStdio:
      return "WWIV STDIO";
    case Board::kWwivSocket:
      return "WWIV DOOR32 (Socket)";
  }
  return "?";
}

std::string PlaceBoardPaths(const std::string& text, const std::string& dir) {
  const std::pair<std::string, std::string> places[] = {
      {"/srv/lord/zorb", dir + "srv/zorb"}, {"/srv/", dir + "srv/"}, {"/sbbs/", dir + "sbbs/"}};
  std::string out;
  for (size_t at = 0; at < text.size();) {
    bool placed = false;
    for (const auto& [placeholder, path] : places) {
      if (text.compare(at, placeholder.size(), placeholder) == 0) {
        out += path;
        at += placeholder.size();
        placed = true;
        break;
      }
    }
    if (!placed) out += text[at++];
  }
  return out;
}

std::string BoardDoor32Path(Board board, const std::string& dir) {
  for (const DropFile& file : DropFiles(board)) {
    const std::string name = std::filesystem::path(file.written).filename().string();
    if (name == "door32.sys" || name == "DOOR32.SYS") return dir + file.written;
  }
  return "";
}

void WriteBoardDropFiles(Board board, const std::string& dir) {
  for (const DropFile& file : DropFiles(board)) {
    const std::string path = dir + file.written;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << PlaceBoardPaths(ReadWholeFile(SourceDir() + "tests/boards/" + file.fixture), dir);
    // Synchronet writes them for the node's user only.
    if (IsSynchronet(board)) chmod(path.c_str(), 0600);
  }
}

std::vector<std::string> BoardDoorCommand(Board board, const std::string& script,
                                          const std::string& dir) {
  switch (board) {
    case Board::kEnigmaStdio:  // cmd and args [ "{node}" ], run by node-pty
    case Board::kSynchronetStdio:
    case Board::kSynchronetSocket:  // "script %#", split at its blanks
      return {script, "1"};
    case Board::kWwivStdio:  // the chain's Filename, "script %N", through bash
      return {"/bin/bash", "-c", script + " 1"};
    case Board::kWwivSocket:  // "script %N %E"
      return {"/bin/bash", "-c", script + " 1 " + BoardDoor32Path(board, dir)};
  }
  return {};
}

BoardNode::BoardNode(Board which, TempDir& where, const std::vector<std::string>& argv,
                     const std::string& workDir)
    : board(which), dir(where) {
  WriteBoardDropFiles(board, dir.path);
  ChildSetup setup{.workDir = workDir};
  if (board == Board::kEnigmaStdio) setup.env = {"TERM=xterm"};
  if (IsSynchronet(board)) {
    const std::string sbbs = dir.path + "sbbs/";
    for (const char* sub : {"ctrl", "data", "exec"})
      std::filesystem::create_directories(sbbs + sub);
    setup.env = {"SBBSNODE=" + sbbs + "node1/",
                 "SBBSCTRL=" + sbbs + "ctrl/",
                 "SBBSDATA=" + sbbs + "data/",
                 "SBBSEXEC=" + sbbs + "exec/",
                 "SBBSNNUM=1",
                 "DSZLOG=" + sbbs + "node1/PROTOCOL.LOG",
                 "DAY= 04",
                 "WEEKDAY=Mon",
                 "MONTHNAME=Jan",
                 "MONTH=01",
                 "YEAR=2027",
                 "TERM=pc3"};
    int logPipe[2];
    if (pipe2(logPipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the board's log");
    logFd = logPipe[0];
    fcntl(logFd, F_SETFL, O_NONBLOCK);
    held.push_back(logPipe[1]);
    setup.err = logPipe[1];
  }
  if (IsWwiv(board)) {
    setup.env = {"BBS=WWIV", "DSZLOG=" + dir.path + "srv/wwiv/e/1/temp/dsz.log", "WWIV_INSTANCE=1"};
    setup.unset = {"TERM"};
    // The caller's socket. In STDIO mode the board reads it itself: what
    // the caller typed before the door started waits there for the board.
    socket = new TcpPair;
    if (board == Board::kWwivStdio) socket->Send(kWwivEarlyBytes);
    int caller = -1;
    listening = LoopbackListener(caller);
    queuedCall = caller;
    const std::string lock = dir.Write("srv/wwiv/e/1/wwiv.lock", "1\n");
    const int lockFd = open(lock.c_str(), O_RDWR | O_CLOEXEC);
    int wwivPipe[2];
    if (lockFd < 0 || pipe2(wwivPipe, O_CLOEXEC) != 0)
      throw std::runtime_error("no lock file or pipe for WWIV");
    held.insert(held.end(), {lockFd, wwivPipe[0], wwivPipe[1]});
    setup.inherit = {{listening, kWwivListeningFd},
                     {socket->server, kWwivSocketFd},
                     {lockFd, kWwivLockFd},
                     {wwivPipe[0], kWwivPipeFds[0]},
                     {wwivPipe[1], kWwivPipeFds[1]}};
  }
  if (board == Board::kWwivSocket) {
    // Standard input the board's (/dev/null), output and error its log.
    const std::string logPath = dir.path + "srv/wwiv/wwiv.log";
    logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (logFd < 0) throw std::runtime_error("no log file for WWIV");
    setup.out = setup.err = logFd;
    line = &socket->out;
  }
  if (board == Board::kSynchronetSocket) {
    // The passthru pair: the test holds the board's end; the door's end at
    // the number DOOR32.SYS gives.
    socket = new TcpPair;
    setup.inherit = {{socket->server, kSynchronetSocketFd}};
    line = &socket->out;
  }
  if (IsPtyBoard(board)) {
    pty = new PtyPair;
    const termios modes = board == Board::kEnigmaStdio       ? EnigmaModes()
                          : board == Board::kSynchronetStdio ? SynchronetModes()
                                                             : WwivModes();
    tcsetattr(pty->slaveKeeper, TCSANOW, &modes);
    winsize size = {};
    size.ws_row = board == Board::kSynchronetStdio ? kSynchronetRows : kEnigmaRows;
    size.ws_col = kColumns;
    ioctl(pty->masterFd, TIOCSWINSZ, &size);
    setup.terminal = pty->slavePath;
    line = &pty->out;
  }
  pid = StartChild(argv, setup);
  if (pty != nullptr) pty->CloseKeeper();
}

BoardNode::~BoardNode() {
  if (!ended) {
    for (int member : SessionMembers(pid)) kill(member, SIGKILL);
    if (pid > 0) WaitChild(pid, kWaitMs);
  }
  for (int fd : held) close(fd);
  for (int fd : {logFd, listening, queuedCall}) {
    if (fd >= 0) close(fd);
  }
  delete pty;
  delete socket;
}

void BoardNode::Type(const std::string& keys) {
  switch (board) {
    case Board::kEnigmaStdio:
      pty->Send(keys);
      break;
    case Board::kSynchronetStdio:
      pty->Send(SynchronetInterpret(keys, telnetCommand, lastKey));
      break;
    case Board::kSynchronetSocket:
      socket->Send(SynchronetInterpret(keys, telnetCommand, lastKey));
      break;
    case Board::kWwivStdio:
      pty->Send(WwivCopy(keys, skipKeys));
      break;
    case Board::kWwivSocket:  // the caller's own socket: nothing in between
      socket->Send(keys);
      break;
  }
}

bool BoardNode::WaitFor(const std::string& text, int timeoutMs) {
  const double deadline = NowMs() + timeoutMs;
  while (NowMs() < deadline) {
    BoardLog();
    if (WaitForText(*line, text, 50)) return true;
  }
  return false;
}

std::string BoardNode::Shown() {
  BoardLog();
  if (line->fd >= 0) PumpPty(*line, 0);
  std::string shown = line->bytes;
  // Synchronet's Standard I/O copies each line of the door's standard error
  // to the caller, its line end as a NUL.
  if (board == Board::kSynchronetStdio) {
    for (char c : log) shown += c == '\n' ? '\0' : c;
  }
  return shown;
}

void BoardNode::HangUp() {
  switch (board) {
    case Board::kEnigmaStdio:
      // The door's process is killed (node-pty's kill: SIGHUP), then its
      // pty goes.
      kill(pid, SIGHUP);
      pty->Hangup();
      break;
    case Board::kSynchronetStdio: {
      // SIGHUP, SIGTERM 5 s later, SIGKILL 5 s after that, then the pty goes.
      for (int signo : {SIGHUP, SIGTERM, SIGKILL}) {
        kill(pid, signo);
        const double deadline = NowMs() + 5000;
        int status = 0;
        while (!ended && NowMs() < deadline) {
          if (waitpid(pid, &status, WNOHANG) == pid) ended = true;
          BoardLog();
          if (!ended) poll(nullptr, 0, 10);
        }
        if (ended) break;
      }
      pty->Hangup();
      break;
    }
    case Board::kSynchronetSocket:
      // The passthru socket closes; the board never kills the door.
      socket->Hangup();
      break;
    case Board::kWwivStdio:
      // The board closes the pty's master; the caller's socket is gone too.
      pty->Hangup();
      shutdown(socket->client, SHUT_WR);
      break;
    case Board::kWwivSocket:
      socket->Hangup();
      break;
  }
}

bool BoardNode::WaitEnd(int timeoutMs) {
  const double deadline = NowMs() + timeoutMs;
  bool reaped = ended;
  while (NowMs() < deadline) {
    int status = 0;
    if (!reaped && waitpid(pid, &status, WNOHANG) == pid) reaped = true;
    BoardLog();
    if (line->fd >= 0) PumpPty(*line, 0);
    if (reaped && SessionMembers(pid).empty()) break;
    poll(nullptr, 0, 10);
  }
  const bool clean = reaped && SessionMembers(pid).empty();
  for (int member : SessionMembers(pid)) kill(member, SIGKILL);
  if (!reaped) WaitChild(pid, kWaitMs);
  ended = true;
  // ENiGMA½ removes the node's drop files when the door ends, WWIV at logoff.
  if (board == Board::kEnigmaStdio) std::filesystem::remove_all(dir.path + "srv/enigma/drop");
  if (IsWwiv(board)) std::filesystem::remove_all(dir.path + "srv/wwiv/e/1/temp");
  return clean;
}

std::string BoardNode::BoardLog() {
  if (board == Board::kWwivSocket) return dir.Read("srv/wwiv/wwiv.log");
  if (logFd >= 0) ReadAvailable(logFd, log);
  return log;
}

bool BoardNode::WwivSocketsLeftAlone() {
  if (board != Board::kWwivStdio) return false;
  // The board's copy of the caller's socket still holds the early bytes.
  fcntl(socket->server, F_SETFL, fcntl(socket->server, F_GETFL) | O_NONBLOCK);
  std::string unread;
  char buffer[256];
  ssize_t n;
  while ((n = recv(socket->server, buffer, sizeof buffer, 0)) > 0)
    unread.append(buffer, static_cast<size_t>(n));
  // The call queued on the listening socket is still there.
  fcntl(listening, F_SETFL, fcntl(listening, F_GETFL) | O_NONBLOCK);
  const int call = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
  if (call >= 0) close(call);
  return unread == kWwivEarlyBytes && call >= 0;
}

}  // namespace zorb
