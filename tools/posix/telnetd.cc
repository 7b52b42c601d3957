// The telnet front of the demo: a small telnet board on 127.0.0.1 that
// gives each connection a node of its own and hands the connection to a
// door as a DOOR32 socket, the way Linux telnet boards do: the caller's
// socket stays open across the start of the program, and DOOR32.SYS in the
// node's directory names its descriptor.
//
//   telnetd [--nodes N] [--nodes-dir DIR] PORT PROGRAM [ARG ...]
//
// An ARG "%N" is replaced by the connection's node number (the lowest one
// free, 1 to N, default 8), "%D" by the path of the node's DOOR32.SYS
// (DIR/node<N>/door32.sys; DIR defaults to a new directory under the
// system's temporary directory). The front puts the client in character mode
// with the server echoing before it hands the socket over; from then on the
// program speaks telnet on it itself. Its standard input and output are
// /dev/null, its standard error the front's. PORT 0 takes any free port. The
// port listened on is printed as "Listening on 127.0.0.1:PORT".
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "doorkit/telnet_codec.h"

using namespace zorb;

namespace {

int wakePipe[2] = {-1, -1};

void OnChild(int) {
  int saved = errno;
  char byte = 0;
  ssize_t n = write(wakePipe[1], &byte, 1);
  (void)n;
  errno = saved;
}

bool SendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The descriptor the program finds the caller's socket at.
constexpr int kDoorSocketFd = 3;

bool WriteDoor32Sys(const std::string& path, int node) {
  std::ofstream out(path, std::ios::binary);
  const std::vector<std::string> lines = {"2",  // comm type: telnet socket
                                          std::to_string(kDoorSocketFd),     // its descriptor
                                          "38400",                           // speed
                                          "ZORB demo telnet front",          // the board's software
                                          std::to_string(node),              // user record
                                          "Player " + std::to_string(node),  // real name
                                          "Player" + std::to_string(node),   // alias
                                          "10",                              // security level
                                          "60",                              // minutes left
                                          "1",                               // emulation: ANSI
                                          std::to_string(node)};             // node
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out);
}

// The board's part of the telnet protocol: the offer of character mode, and
// the client's first answers, for at most half a second. What the caller
// types this early is dropped, as a board's login screen would.
bool Negotiate(int client) {
  TelnetCodecPtr codec = NewTelnetCodec();
  if (!SendAll(client, TelnetOffer(*codec))) return false;
  std::string answers;
  for (int waited = 0; waited < 500; waited += 50) {
    pollfd p = {client, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[256];
    ssize_t n = read(client, buffer, sizeof buffer);
    if (n <= 0) return false;
    std::string data, replies;
    TelnetReceive(*codec, std::string_view(buffer, static_cast<size_t>(n)), data, replies);
    if (!replies.empty() && !SendAll(client, replies)) return false;
    answers.append(buffer, static_cast<size_t>(n));
    // Both offers answered (DO or DONT ECHO, and SGA): the client is set.
    if (answers.find("\xff\xfd\x01") != std::string::npos ||
        answers.find("\xff\xfe\x01") != std::string::npos) {
      if (answers.find("\xff\xfd\x03") != std::string::npos ||
          answers.find("\xff\xfe\x03") != std::string::npos)
        return true;
    }
  }
  return true;
}

// Runs the program for one connection in a process of its own: the board's
// negotiation, the node's DOOR32.SYS, then the program with the socket as
// its line.
pid_t StartDoor(int client, int node, const std::string& door32,
                const std::vector<std::string>& command) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  signal(SIGCHLD, SIG_DFL);
  if (!Negotiate(client)) _exit(0);  // the caller left at once
  if (!WriteDoor32Sys(door32, node)) {
    std::fprintf(stderr, "telnetd: cannot write %s\n", door32.c_str());
    SendAll(client, "The game cannot start right now.\r\n");
    _exit(1);
  }
  int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(null, 1);
  if (client != kDoorSocketFd) {
    dup2(client, kDoorSocketFd);  // a dup2 leaves close-on-exec off
  } else {
    fcntl(client, F_SETFD, 0);
  }
  for (int fd = kDoorSocketFd + 1; fd < 256; ++fd) close(fd);
  signal(SIGPIPE, SIG_DFL);
  signal(SIGCHLD, SIG_DFL);
  setsid();
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  std::perror(argv[0]);
  _exit(127);
}

int Listen(int port, int* bound) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *bound = ntohs(address.sin_port);
  return fd;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int nodes = 8;
  std::string nodesDir;
  while (args.size() >= 2 && (args[0] == "--nodes" || args[0] == "--nodes-dir")) {
    if (args[0] == "--nodes")
      nodes = std::atoi(args[1].c_str());
    else
      nodesDir = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2 || nodes < 1 || nodes > 255) {
    std::fprintf(stderr, "usage: telnetd [--nodes N] [--nodes-dir DIR] PORT PROGRAM [ARG ...]\n");
    return 2;
  }
  if (nodesDir.empty()) {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/telnetd-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "telnetd: cannot make a nodes directory\n");
      return 1;
    }
    nodesDir = pattern;
  }
  nodesDir = std::filesystem::absolute(nodesDir).string();
  int port = 0;
  int listener = Listen(std::atoi(args[0].c_str()), &port);
  if (listener < 0) {
    std::fprintf(stderr, "telnetd: cannot listen on 127.0.0.1:%s: %s\n", args[0].c_str(),
                 std::strerror(errno));
    return 1;
  }
  std::vector<std::string> command(args.begin() + 1, args.end());

  if (pipe(wakePipe) != 0) return 1;
  fcntl(wakePipe[0], F_SETFL, O_NONBLOCK);
  fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
  signal(SIGPIPE, SIG_IGN);
  struct sigaction onChild = {};
  onChild.sa_handler = OnChild;
  onChild.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  sigaction(SIGCHLD, &onChild, nullptr);

  std::printf("Listening on 127.0.0.1:%d\n", port);
  std::fflush(stdout);

  std::map<pid_t, int> nodeOf;  // the program serving a node -> its node
  for (;;) {
    pollfd fds[2] = {{listener, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) return 1;
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (read(wakePipe[0], drain, sizeof drain) > 0) {
      }
    }
    pid_t done;
    int status;
    while ((done = waitpid(-1, &status, WNOHANG)) > 0) {
      auto it = nodeOf.find(done);
      if (it == nodeOf.end()) continue;
      std::fprintf(stderr, "telnetd: node %d closed\n", it->second);
      nodeOf.erase(it);
    }
    if ((fds[0].revents & POLLIN) == 0) continue;
    int client = accept(listener, nullptr, nullptr);
    if (client < 0) continue;
    int node = 1;
    for (bool taken = true; taken && node <= nodes;) {
      taken = false;
      for (const auto& entry : nodeOf) taken = taken || entry.second == node;
      if (taken) ++node;
    }
    if (node > nodes) {
      SendAll(client, "All nodes are busy. Please call again later.\r\n");
      close(client);
      continue;
    }
    std::string nodeDir = nodesDir + "/node" + std::to_string(node);
    std::error_code ignored;
    std::filesystem::create_directories(nodeDir, ignored);
    std::string door32 = nodeDir + "/door32.sys";
    std::vector<std::string> nodeCommand = command;
    for (std::string& word : nodeCommand) {
      if (word == "%N") word = std::to_string(node);
      if (word == "%D") word = door32;
    }
    pid_t handler = StartDoor(client, node, door32, nodeCommand);
    close(client);
    if (handler > 0) {
      nodeOf[handler] = node;
      std::fprintf(stderr, "telnetd: node %d connected\n", node);
    }
  }
}
