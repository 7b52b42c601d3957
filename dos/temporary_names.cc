/*
 * Builds the name of a temporary file and takes such a name apart again to get the process id. The
 * reader strips the leading dot and the ending, then works from the right, so both functions must
 * keep the same order of parts.
 */
#include "dos/temporary_names.h"

#include <string_view>

namespace zorb {

namespace {

constexpr std::string_view kEnd = ".tmp";
constexpr long kLargestProcessId = 0x7FFFFFFF;

// A decimal number as written by std::to_string: digits only, no leading
// zero, no larger than `largest`.
std::optional<long> PlainDecimal(std::string_view digits, long largest) {
  // Ten digits are enough for 2147483647 and keep the sum below far within long long.
  if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
    return std::nullopt;
  long long value = 0;  // ten digits overflow a long where it has 32 bits (Windows)
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > largest) return std::nullopt;
  return static_cast<long>(value);
}

}  // namespace

std::string TemporaryName(const std::string& name, long pid, int attempt) {
  return "." + name + "." + std::to_string(pid) + "." + std::to_string(attempt) + std::string(kEnd);
}

std::optional<long> TemporaryNameProcess(const std::string& name) {
  std::string_view rest = name;
  // The length test comes first: it keeps the index and the subtractions below in range.
  if (rest.size() <= 1 + kEnd.size() || rest[0] != '.' ||
      rest.substr(rest.size() - kEnd.size()) != kEnd)
    return std::nullopt;
  rest = rest.substr(1, rest.size() - 1 - kEnd.size());  // NAME.<pid>.<n>
  // Searched from the right because the target may hold dots and numbers itself: info.3.1.99 gives
  // attempt 99, process 1 and target info.3.
  const size_t attemptDot = rest.rfind('.');
  if (attemptDot == std::string_view::npos) return std::nullopt;
  if (!PlainDecimal(rest.substr(attemptDot + 1), kTemporaryAttempts - 1)) return std::nullopt;
  rest = rest.substr(0, attemptDot);  // NAME.<pid>
  const size_t pidDot = rest.rfind('.');
  if (pidDot == std::string_view::npos || pidDot == 0) return std::nullopt;
  std::optional<long> pid = PlainDecimal(rest.substr(pidDot + 1), kLargestProcessId);
  // PlainDecimal accepts a single 0, so process 0 is refused here.
  if (!pid || *pid == 0) return std::nullopt;
  return pid;
}

}  // namespace zorb
