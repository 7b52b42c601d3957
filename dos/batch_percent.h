#pragma once
// The "%" in the lines ZORB writes into batch files (install's block in
// LORD's batch file, the loop batch files, the run batch) and reads back.
// In a batch file the command interpreter takes "%%" as one "%" and any other
// "%" as the start of a parameter or a variable: cmd drops a lone "%" and
// whatever stands between two of them, so a directory such as
// C:\BBS 100%\LORD must be written C:\BBS 100%%\LORD to be reached. Every
// writer and reader of such lines goes through these two.
#include <string>
#include <string_view>

namespace zorb {

// `text` as a batch line holds it, so that the interpreter reads `text`:
// each "%" doubled. Text without a "%" is returned as it is.
std::string BatchLiteral(std::string_view text);

// BatchLiteral of `text`, at most `limit` characters long: cut before the
// first character of `text` whose batch form no longer fits whole, so that
// a doubled "%" is never cut in half.
std::string BatchLiteral(std::string_view text, std::size_t limit);

// A batch line as cmd reads it before it runs it: "%%" is one "%", %0 to
// %9 and %* (the parameters) stay as they stand, "%" + a name + "%" is
// dropped (as a variable that is not set: ZORB reads no environment), and
// a "%" with no second one after it is dropped. BatchExpansion of
// BatchLiteral(text) is `text`.
std::string BatchExpansion(std::string_view line);

}  // namespace zorb
