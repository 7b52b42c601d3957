#pragma once
// The texts of exit codes and failure codes, as a run's end shows them and
// ERROR.LOG keeps them.
#include <cstdint>
#include <string>

namespace zorb {

// "Normal Termination", ... for the table's codes, else the code in decimal.
std::string ExitCodeText(int exitCode);

// The class prefix followed by the failure's own text or its number.
std::string FailureText(int failureCode);

// A 16-bit value as four capital hexadecimal digits.
std::string HexWord(uint16_t value);

// The line that names a failed file operation and what is wrong, for the
// sysop: "Can't write /srv/lord/3rdparty.da8: it is a directory." `writing`
// says whether the operation was to change the file.
std::string FileFailureLine(const std::string& path, bool writing, int failureCode);

}  // namespace zorb
