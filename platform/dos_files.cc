// The host-neutral half of dos_files.h: every operation that can fail is
// counted here (so that a test can fail or kill the Nth), takes its caller's
// address for the failure's location, and calls the host's own half
// (dos_files_host.h).
#include "platform/dos_files.h"

#include <algorithm>

#include "dos/dos_wildcard.h"
#include "dos/upper_case.h"
#include "platform/dos_files_host.h"
#include "platform/failure_and_halt.h"

namespace zorb {

namespace {

long gOperations = 0;
long gFaultCountdown = 0;
int gFaultCode = 0;
bool gFaultKills = false;

// Every operation that can fail passes here first, so that a test can make
// the Nth of them fail (or end the process just before it acts).
void CountOperation(const void* caller) {
  ++gOperations;
  if (gFaultCountdown > 0 && --gFaultCountdown == 0) {
    if (gFaultKills) HostKillProcess();
    RaiseFailureAt(gFaultCode, CallerLocation(caller));
  }
}

// Names the file of the operation under way for a failure raised in it.
struct UnderWay {
  UnderWay(const std::string& path, bool writing) { SetFileUnderWay(path, writing); }
  ~UnderWay() { SetFileUnderWay("", false); }
  UnderWay(const UnderWay&) = delete;
  UnderWay& operator=(const UnderWay&) = delete;
};

void Append(const std::string& path, std::string_view bytes, const void* caller) {
  UnderWay underWay(path, true);
  CountOperation(caller);
  std::string resolved = ResolvePath(path);
  if (!HostAppendBytes(resolved, bytes, true, caller)) HostFailLastError(true, resolved, caller);
}

void Replace(const std::string& path, std::string_view bytes, const void* caller) {
  UnderWay underWay(path, true);
  CountOperation(caller);
  HostReplaceBytes(path, bytes, caller);
}

// The entries of `pattern`'s directory whose names `matches` takes, sorted
// by upper-cased name.
std::vector<SearchEntry> Search(const std::string& pattern,
                                bool (*matches)(std::string_view wildcard, std::string_view name)) {
  std::string wildcard = HostNamePart(pattern);
  if (wildcard.empty()) return {};
  std::vector<SearchEntry> entries =
      HostListDirectory(ResolvePath(HostDirectoryPart(pattern)), wildcard, matches);
  std::sort(entries.begin(), entries.end(), [](const SearchEntry& a, const SearchEntry& b) {
    std::string ua = UpperCase(a.name), ub = UpperCase(b.name);
    return ua != ub ? ua < ub : a.name < b.name;
  });
  return entries;
}

}  // namespace

// The public operations take __builtin_return_address(0) themselves: the
// failure's location is the call in ZORB's code, not a call in here.

std::vector<std::string> ReadTextLines(const std::string& path) {
  const void* caller = __builtin_return_address(0);
  UnderWay underWay(path, false);
  CountOperation(caller);
  return SplitTextLines(HostReadAll(path, caller));
}

std::string ReadWholeFile(const std::string& path) {
  const void* caller = __builtin_return_address(0);
  UnderWay underWay(path, false);
  CountOperation(caller);
  return HostReadAll(path, caller);
}

void ReplaceTextFile(const std::string& path, const std::vector<std::string>& lines) {
  Replace(path, JoinTextLines(lines), __builtin_return_address(0));
}

void ReplaceWholeFile(const std::string& path, const std::string& bytes) {
  Replace(path, bytes, __builtin_return_address(0));
}

void CheckReplaceable(const std::string& path) {
  const void* caller = __builtin_return_address(0);
  UnderWay underWay(path, true);
  CountOperation(caller);
  HostCheckReplaceable(path, caller);
}

void AppendToFile(const std::string& path, const std::string& bytes) {
  Append(path, bytes, __builtin_return_address(0));
}

void AppendTextLines(const std::string& path, const std::vector<std::string>& lines) {
  Append(path, JoinTextLines(lines), __builtin_return_address(0));
}

bool TryAppendToFile(const std::string& path, const std::string& bytes, bool create) {
  const void* caller = __builtin_return_address(0);
  UnderWay underWay(path, true);
  CountOperation(caller);
  return HostAppendBytes(ResolvePath(path), bytes, create, caller);
}

void DeleteFile(const std::string& path) {
  const void* caller = __builtin_return_address(0);
  UnderWay underWay(path, true);
  CountOperation(caller);
  HostDeleteFile(ResolvePath(path), caller);
}

void ClearReadOnly(const std::string& path) {
  const void* caller = __builtin_return_address(0);
  CountOperation(caller);
  HostClearReadOnly(ResolvePath(path), caller);
}

void ChangeDirectory(const std::string& path) {
  const void* caller = __builtin_return_address(0);
  UnderWay underWay(path, false);
  CountOperation(caller);
  HostChangeDirectory(ResolvePath(path), caller);
}

std::vector<SearchEntry> SearchDirectory(const std::string& pattern) {
  return Search(pattern, HostSearchMatch);
}

bool NameTaken(const std::string& path) {
  // The search finds directories and dangling links; FileExists also finds
  // a file whose name is no 8.3 name, which a Windows search would not.
  return FileExists(path) || !SearchDirectory(path).empty();
}

std::vector<SearchEntry> SearchDosNames(const std::string& pattern) {
  return Search(pattern, DosWildcardMatch);
}

FileFault::FileFault(long nth, int code, bool killInstead) {
  gFaultCountdown = nth > 0 ? nth : 0;
  gFaultCode = code;
  gFaultKills = killInstead;
}

FileFault::~FileFault() { gFaultCountdown = 0; }

long FileOperationCount() { return gOperations; }

// The directory part of the program's own path; a renamed or linked
// executable still finds the zorb.cfg beside it.
const std::string& HomeDir() {
  static const std::string home = [] {
    std::string path = ProgramPath();
    const char separator = DirectorySeparator();
    size_t slash = path.rfind(separator);
    return slash == std::string::npos ? std::string(".") + separator : path.substr(0, slash + 1);
  }();
  return home;
}

}  // namespace zorb
