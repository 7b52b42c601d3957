#pragma once
// The run-time failure a piece of work raises, for tests of file operations.
#include <functional>

namespace zorb {

// The FailureCode of the RunFailure `work` raises, or 0 when it raises none.
int FailureOf(const std::function<void()>& work);

}  // namespace zorb
