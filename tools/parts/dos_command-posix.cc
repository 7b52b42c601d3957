/*
 * Hands the command to the batch program in HomeDir() and turns the wait status into a DOS-like
 * exit code.
 */
#include "tools/parts/dos_command.h"

#include <sys/wait.h>

#include <cstdio>

#include "platform/dos_files.h"
#include "tools/parts/child_program.h"

namespace zorb {

int RunDosCommand(const std::string& command) {
  int status = RunChildProgram({HomeDir() + "batch", "/C", command},
                               [](const std::string& program) { std::perror(program.c_str()); });
  if (status == -1) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by signal 9 gives 137, as a shell reports it.
  if (WIFSIGNALED(status)) return (128 + WTERMSIG(status)) & 255;
  return 255;
}

}  // namespace zorb
