// The telnet front of the demo: a small telnet server on 127.0.0.1 that
// gives each connection a node of its own and hands the connection to a
// program as its standard input and output, the way Linux telnet BBS
// servers hand a door its line.
//
//   telnetd [--nodes N] PORT PROGRAM [ARG ...]
//
// An ARG "%N" is replaced by the connection's node number (the lowest one
// free, 1 to N, default 8). The program runs on a pseudo-terminal of its own,
// which is its controlling terminal and its standard input, output and error;
// a hang-up of the client hangs that terminal up. PORT 0 takes any free port.
// The port listened on is printed as "Listening on 127.0.0.1:PORT".
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tools/parts/telnet_filter.h"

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

// Starts the program on a new pseudo-terminal; returns its pid and the
// master side, or -1.
pid_t StartOnPty(const std::vector<std::string>& command, int* master) {
  *master = posix_openpt(O_RDWR | O_NOCTTY);
  if (*master < 0 || grantpt(*master) != 0 || unlockpt(*master) != 0) return -1;
  const char* slaveName = ptsname(*master);
  if (slaveName == nullptr) return -1;
  // The slave side is opened before the fork so that it is never without an
  // opener until the program ends (a master alone reads as hung up).
  int slave = open(slaveName, O_RDWR | O_NOCTTY);
  if (slave < 0) return -1;
  termios modes;
  if (tcgetattr(slave, &modes) == 0) {
    cfmakeraw(&modes);
    tcsetattr(slave, TCSANOW, &modes);
  }
  winsize size{25, 80, 0, 0};
  ioctl(slave, TIOCSWINSZ, &size);
  pid_t pid = fork();
  if (pid != 0) {
    close(slave);
    return pid;
  }

  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, 0);
  dup2(slave, 1);
  dup2(slave, 2);
  for (int fd = 3; fd < 256; ++fd) close(fd);
  signal(SIGPIPE, SIG_DFL);
  signal(SIGCHLD, SIG_DFL);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  std::perror(argv[0]);
  _exit(127);
}

// Relays one connection until either side ends; runs in a process of its own.
int ServeConnection(int client, const std::vector<std::string>& command) {
  int master = -1;
  pid_t program = StartOnPty(command, &master);
  if (program < 0) {
    SendAll(client, "The game cannot start right now.\r\n");
    return 1;
  }
  TelnetState state;
  SendAll(client, TelnetGreeting(&state));
  char buffer[4096];
  bool open = true;
  while (open) {
    pollfd fds[2] = {{client, POLLIN, 0}, {master, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t n = read(client, buffer, sizeof buffer);
      if (n <= 0) break;
      std::string reply;
      std::string data = TelnetFromClient(&state, std::string_view(buffer, n), &reply);
      if (!reply.empty() && !SendAll(client, reply)) break;
      if (!data.empty() && !SendAll(master, data)) break;
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;  // the program and everything it started have ended
      open = SendAll(client, TelnetToClient(std::string_view(buffer, n)));
    }
  }
  close(client);
  close(master);  // hangs the program's terminal up if it still runs
  int status = 0;
  while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
  }
  return 0;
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
  if (args.size() >= 2 && args[0] == "--nodes") {
    nodes = std::atoi(args[1].c_str());
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2 || nodes < 1 || nodes > 255) {
    std::fprintf(stderr, "usage: telnetd [--nodes N] PORT PROGRAM [ARG ...]\n");
    return 2;
  }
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

  std::map<pid_t, int> nodeOf;  // connection handler -> node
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
    std::vector<std::string> nodeCommand = command;
    for (std::string& word : nodeCommand) {
      if (word == "%N") word = std::to_string(node);
    }
    pid_t handler = fork();
    if (handler == 0) {
      close(listener);
      close(wakePipe[0]);
      close(wakePipe[1]);
      signal(SIGCHLD, SIG_DFL);
      _exit(ServeConnection(client, nodeCommand));
    }
    close(client);
    if (handler > 0) {
      nodeOf[handler] = node;
      std::fprintf(stderr, "telnetd: node %d connected\n", node);
    }
  }
}
