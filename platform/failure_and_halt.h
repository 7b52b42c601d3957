#pragma once
// The two ways a ZORB run ends early. Both are exceptions that nothing but
// the program's single catch (RunProgram) may catch, so that the exit steps
// always run and the terminal is always restored.
#include <cstdint>
#include <string>

namespace zorb {

// An unhandled run-time failure: a file or device operation failed.
// `code` is the FailureCode (it becomes the exit code), `location` the
// failing call's code address relative to the program's load address
// (high 16 bits segment, low 16 bits offset; 0 when unknown).
struct RunFailure {
  int code;
  uint32_t location;
  std::string path = "";  // the file of the file operation that failed ("" for none)
  bool writing = false;   // ... and whether it was to change that file
};

// The program ends with this exit code (0 to 255), through the exit steps.
struct Halt {
  int exitCode;
};

// Throws RunFailure with `code` and the caller's code address as location.
[[noreturn]] void RaiseFailure(int code);

// Throws RunFailure with `code` and an explicit location.
[[noreturn]] void RaiseFailureAt(int code, uint32_t location);

// Throws Halt: the one way to end the program with an exit code.
[[noreturn]] void HaltProgram(int exitCode);

// The file operation under way, for the RunFailure raised while it runs
// (dos_files.cc sets it around each operation); "" for none.
void SetFileUnderWay(const std::string& path, bool writing);

// The code address of `address` relative to the load address of the program
// (or library) that holds it: what addr2line -e ZORB.EXE takes on POSIX; on
// Windows the offset from the image base. 0 when it lies in no loaded object.
uint32_t CodeLocation(const void* address);

// The location of the call that returns to `returnAddress` (a value of
// __builtin_return_address(0)), for operations that raise on behalf of their
// caller; 0 for a null address.
uint32_t CallerLocation(const void* returnAddress);

}  // namespace zorb
