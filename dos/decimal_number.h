#pragma once
// Decimal numbers in text: in arguments, in zorb.cfg, in the sysop's answers
// and in control and drop files. One scanner reads them all; each use names
// its rule: whether a sign may come before the digits, whether the digits
// must end the text, and how a number too large for the use is reduced.
#include <climits>
#include <optional>
#include <string_view>

namespace zorb {

// What becomes of a number above the rule's limit.
enum class Reduction {
  kSaturate,   // held at the limit (a negative number at minus the limit)
  kModulo256,  // the value modulo 256, as a byte keeps it (the limit is unused)
  kReject,     // no number
};

struct DecimalRule {
  bool sign = false;      // a "+" or "-" may stand before the digits
  bool digitsEnd = true;  // nothing may follow the digits (else it is ignored)
  Reduction reduction = Reduction::kSaturate;
  long limit = LONG_MAX;  // the largest value kept (kSaturate and kReject)
};

// The number of `text` by `rule`: blanks (spaces), the sign when the rule
// allows one, then at least one digit 0-9. None when there are no digits,
// when something follows them that the rule refuses, or when kReject refuses
// the value.
std::optional<long> ReadDecimal(std::string_view text, const DecimalRule& rule);

// True for one or more digits 0-9 and nothing else (no blank, no sign).
bool IsPlainDecimal(std::string_view text);

}  // namespace zorb
