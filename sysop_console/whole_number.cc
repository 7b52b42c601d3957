/*
 * Parses typed numbers; the limit of 999999999 fits even a 32-bit long.
 */
#include "sysop_console/whole_number.h"

#include "dos/decimal_number.h"

namespace zorb {

std::optional<long> ParseWholeNumber(std::string_view text) {
  return ReadDecimal(text, {.reduction = Reduction::kReject, .limit = 999999999L});
}

}  // namespace zorb
