/*
 * Forks, runs the program in the child and waits in the parent, which ignores the break keys from
 * before the fork until the wait is over.
 */
#include "tools/parts/child_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace zorb {

int RunChildProgram(const std::vector<std::string>& argv,
                    void (*startFailed)(const std::string& program)) {
  std::vector<char*> args;
  for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
  // execv finds the end of the arguments by this null pointer.
  args.push_back(nullptr);

  struct sigaction ignore = {}, oldInt, oldQuit;
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t pid = fork();
  if (pid == 0) {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    // A program starts with the default signal actions, not those this
    // stand-in ignores for itself.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    execv(args[0], args.data());
    startFailed(argv[0]);
    // _exit skips the exit handlers and stdio buffers the child copied from its parent.
    _exit(127);
  }
  int status = -1;
  if (pid > 0) {
    // A signal handled here can interrupt the wait, which then starts again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return status;
}

}  // namespace zorb
