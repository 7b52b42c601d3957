/*
 * Turns the numbers of a run's end into words: exit codes, failure codes, 16-bit words in
 * hexadecimal, and a full line about a failed file operation. The two code lookups each search a
 * constant table built on first use and fall back to the decimal number, so an unknown code still
 * yields text. The file line uses its own wording for the common codes and leaves the others to
 * the failure lookup. It also asks the disk about the path, so its result depends on what is there
 * at the time of the call.
 */
#include "termination/exit_texts.h"

#include <map>

#include "platform/dos_files.h"

namespace zorb {

// Code 1 has no entry, so it comes back as "1", just as 10 and 255 come back as their digits.
std::string ExitCodeText(int exitCode) {
  static const std::map<int, std::string> kTexts = {
      {0, "Normal Termination"},
      {2, "Time Limit Exceeded"},
      {3, "User Inactivity Timeout"},
      {4, "Cannot Find Dorinfo1.def"},
      {5, "Cannot Find ExitInfo.Bbs"},
      {6, "Directory Change/Read Error"},
      {7, "CTS Timeout"},
      {8, "Forced Exit via RAXIT Semaphore"},
      {9, "Cannot Find Door.Sys"},
  };
  auto found = kTexts.find(exitCode);
  return found != kTexts.end() ? found->second : std::to_string(exitCode);
}

// Prefix and text are chosen separately, the prefix by range and the text by exact code. So 217,
// which has no entry, still gives "FATAL ERROR    :217".
std::string FailureText(int failureCode) {
  static const std::map<int, std::string> kTexts = {
      {2, "File not found"},
      {3, "Path not found"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {6, "Bad file handle"},
      {12, "Bad file access code"},
      {15, "Bad drive number"},
      {16, "Can't remove current dir"},
      {17, "Can't rename across drives"},
      {100, "Disk read error, read past eof on Typed File"},
      {101, "Disk write error"},
      {102, "File not assigned"},
      {103, "File not open"},
      {104, "File not open for input"},
      {105, "File not open for output"},
      {106, "Bad numeric format"},
      {150, "Disk is write-protected"},
      {151, "Unknown diskette unit"},
      {152, "Drive not ready"},
      {153, "Unknown command"},
      {154, "CRC error in data"},
      {155, "Bad drive request structure length"},
      {156, "Disk seek error"},
      {157, "Unknown diskette type"},
      {158, "Sector not found"},
      {159, "Printer out of paper"},
      {160, "Device write fault"},
      {161, "Device read fault"},
      {162, "Hardware failure"},
      {200, "Division by zero"},
      {201, "Range check"},
      {202, "Stack overflow"},
      {203, "Heap overflow (Not enough memory to run)"},
      {204, "Bad pointer operation"},
      {205, "Floating point overflow"},
      {206, "Floating point underflow"},
      {207, "Bad floating point operation"},
  };
  // Every prefix is padded to 16 characters, so the texts line up when entries stand below each
  // other.
  std::string prefix;
  if (failureCode >= 1 && failureCode <= 99) {
    prefix = "DOS ERROR      :";
  } else if (failureCode >= 100 && failureCode <= 149) {
    prefix = "I/O ERROR      :";
  } else if (failureCode >= 150 && failureCode <= 199) {
    prefix = "CRITICAL ERROR :";
  } else if (failureCode >= 200 && failureCode <= 249) {
    prefix = "FATAL ERROR    :";
  } else {
    // Takes 0, negative codes and anything from 250 up.
    prefix = "UNKNOWN ERROR  :";
  }
  auto found = kTexts.find(failureCode);
  return prefix + (found != kTexts.end() ? found->second : std::to_string(failureCode));
}

std::string HexWord(uint16_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  // Fills from the right, one hexadecimal digit per four bits; the zeros already in place serve as
  // padding. For 255 the first two rounds write F and F, the other two write 0, giving "00FF".
  for (int i = 3; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 15];
  return text;
}

std::string FileFailureLine(const std::string& path, bool writing, int failureCode) {
  std::string why;
  // Asked before the code is looked at, because an operation on a directory can come back as plain
  // "access denied" (5), which would hide the real cause.
  if (DirectoryExists(path)) {
    why = "it is a directory";
  } else if (failureCode == 2) {
    why = "it is not there";
  } else if (failureCode == 3) {
    why = "a directory on its path is not there";
  } else if (failureCode == 5) {
    // A read-only file explains a failed write but not a failed read, so only the write text
    // mentions it.
    why = writing ? "access denied (read-only, no permission, or no plain file: a FIFO, a device)"
                  : "access denied (no permission, or no plain file: a FIFO, a device)";
  } else if (failureCode == 101) {
    why = "the disk is full (or a file-size limit, or a disk error)";
  } else if (failureCode == 150) {
    why = "the disk is read-only";
  } else {
    // Brings its class prefix along, so the line for 162 ends in "CRITICAL ERROR :Hardware
    // failure."
    why = FailureText(failureCode);
  }
  // Named as it stands on disk, which a sysop's ls shows.
  return std::string("Can't ") + (writing ? "write " : "read ") + ResolvePath(path) + ": " + why +
         ".";
}

}  // namespace zorb
