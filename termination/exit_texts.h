#pragma once
// The texts of exit codes and failure codes, as a run's end shows them and
// ERROR.LOG keeps them.
#include <cstdint>
#include <string>

// "Normal Termination", ... for the table's codes, else the code in decimal.
std::string ExitCodeText(int exitCode);

// The class prefix followed by the failure's own text or its number.
std::string FailureText(int failureCode);

// A 16-bit value as four capital hexadecimal digits.
std::string HexWord(uint16_t value);
