/*
 * Forks one child that exits at once and one that sleeps until it is killed.
 */
#include "tests/support/process_pair.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorb {

ProcessPair::ProcessPair() {
  gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  alive = fork();
  if (alive == 0) {
    pause();
    _exit(0);
  }
}

ProcessPair::~ProcessPair() { Stop(); }

void ProcessPair::Stop() {
  // A failed fork leaves alive at -1, and kill(-1) would signal every process it may reach.
  if (stopped || alive <= 0) return;
  stopped = true;
  kill(alive, SIGKILL);
  waitpid(alive, nullptr, 0);
}

}  // namespace zorb
