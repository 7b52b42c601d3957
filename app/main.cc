/*
 * Runs RunZorb under RunProgram, whose return value becomes the process's exit status.
 */
#include <string>
#include <vector>

#include "app/dispatch.h"
#include "termination/exit_steps.h"

using namespace zorb;

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunProgram([&] { RunZorb(args); });
}
