#pragma once
// How the Windows host's errors become DOS's FailureCodes (failure_and_halt.h).

namespace zorb {

// The FailureCode for a Windows error (GetLastError) on the Windows host:
// codes 1 to 99 are DOS's own numbers and stay, the device errors 19 to 31
// become the critical errors 150 to 162, sharing and lock violations are 5,
// a full disk 101, a device I/O error 100 on reading and 101 on writing, a
// bad name 3, no memory 203, anything else 162. The one place where a
// Windows error becomes a FailureCode.
int FailureCodeFromWindowsError(unsigned long error, bool writing);

}  // namespace zorb
