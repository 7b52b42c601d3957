/*
 * Runs the work and turns a RunFailure into its code; other exceptions pass through.
 */
#include "tests/support/failure_of.h"

#include "platform/failure_and_halt.h"

namespace zorb {

int FailureOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const RunFailure& failure) {
    return failure.code;
  }
  return 0;
}

}  // namespace zorb
