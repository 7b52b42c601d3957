#include "platform/dos_files.h"

#include "platform/dos_files_host.h"
// (dos_files.h first: windows.h makes DeleteFile a macro, undone below.)

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef DeleteFile

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "dos/dos_wildcard.h"
#include "dos/temporary_names.h"
#include "platform/failure_and_halt.h"
#include "platform/host_error-win32.h"
#include "platform/wide_text-win32.h"

namespace zorb {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

// The directory part of a path ("" for a bare name), with its separator; a
// drive alone ("C:") is a directory part too.
std::string DirectoryPart(const std::string& path) {
  size_t slash = LastSeparator(path);
  if (slash == std::string::npos)
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : "";
  return path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
  size_t slash = LastSeparator(path);
  if (slash == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
  return path.substr(slash + 1);
}

// How much of the path is its root, never looked up: "C:\", "C:", "\",
// "\\server\share\", "\\?\C:\" or "\\.\".
size_t RootLength(const std::string& path) {
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
      (path[2] == '?' || path[2] == '.') && IsSeparator(path[3])) {
    size_t rest = 4;
    if (path.size() >= rest + 2 && path[rest + 1] == ':') rest += 2;
    if (rest < path.size() && IsSeparator(path[rest])) ++rest;
    return rest;
  }
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    size_t server = path.find_first_of("\\/", 2);
    if (server == std::string::npos) return path.size();
    size_t share = path.find_first_of("\\/", server + 1);
    return share == std::string::npos ? path.size() : share + 1;
  }
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
  if (!path.empty() && IsSeparator(path[0])) return 1;
  return 0;
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(WidePath(path).c_str()); }

bool Exists(DWORD attributes) { return attributes != INVALID_FILE_ATTRIBUTES; }

[[noreturn]] void Fail(DWORD error, bool writing, const void* caller) {
  RaiseFailureAt(FailureCodeFromWindowsError(error, writing), CallerLocation(caller));
}

// A name that opens as something other than a file on disk (a device such
// as NUL or COM1, a pipe) is neither read as a list nor rewritten.
bool IsDiskFile(HANDLE handle) { return GetFileType(handle) == FILE_TYPE_DISK; }

// Opens the name without access to its data, to ask what it is; sharing
// everything, it works while another node has the file open.
HANDLE OpenToLookAt(const std::string& resolved) {
  return CreateFileW(WidePath(resolved).c_str(), 0,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The file a link (a reparse point) leads to; "" when it leads to none.
std::string FinalPath(const std::string& resolved) {
  HANDLE handle = OpenToLookAt(resolved);
  if (handle == INVALID_HANDLE_VALUE) return std::string();
  wchar_t buffer[MAX_PATH * 4];
  DWORD n = GetFinalPathNameByHandleW(handle, buffer, MAX_PATH * 4, FILE_NAME_NORMALIZED);
  CloseHandle(handle);
  if (n == 0 || n >= MAX_PATH * 4) return std::string();
  std::wstring target(buffer, n);
  if (target.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    target = L"\\\\" + target.substr(8);
  } else if (target.rfind(L"\\\\?\\", 0) == 0) {
    target = target.substr(4);
  }
  return Utf8FromWide(target);
}

// Refuses what the name does not hold as a plain file: a directory, a device,
// a read-only file (DOS refuses to change it). Nothing is refused when the
// name is free.
void RefuseToChange(const std::string& resolved, const void* caller) {
  DWORD attributes = AttributesOf(resolved);
  if (!Exists(attributes)) return;
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
    Fail(ERROR_ACCESS_DENIED, true, caller);
  HANDLE handle = OpenToLookAt(resolved);
  if (handle == INVALID_HANDLE_VALUE) return;  // the operation itself reports it
  bool disk = IsDiskFile(handle);
  CloseHandle(handle);
  if (!disk) Fail(ERROR_ACCESS_DENIED, true, caller);
}

// Writes all bytes; a short write goes on where it stopped.
bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Whether the process is gone: one that cannot be opened for lack of rights
// still runs and is left alone.
bool ProcessGone(long pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  bool gone = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  CloseHandle(process);
  return gone;
}

// Removes what killed rewrites left in `dir`: plain files under ZORB's
// temporary naming whose process is gone. A live process's file, a look-alike
// name, a link or a directory stays. Housekeeping only: nothing here fails
// the run.
void RemoveStaleTemporaries(const std::string& dir) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(WidePath(dir + ".*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> stale;
  do {
    std::string name = Utf8FromWide(found.cFileName);
    std::optional<long> pid = TemporaryNameProcess(name);
    if (!pid || static_cast<DWORD>(*pid) == GetCurrentProcessId() || !ProcessGone(*pid)) continue;
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
      continue;
    stale.push_back(dir + name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::string& full : stale) DeleteFileW(WidePath(full).c_str());
}

}  // namespace

std::string HostReadAll(const std::string& path, const void* caller) {
  const std::string resolved = ResolvePath(path);
  HANDLE handle = CreateFileW(WidePath(resolved).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) Fail(GetLastError(), false, caller);
  if (!IsDiskFile(handle)) {
    CloseHandle(handle);
    Fail(ERROR_ACCESS_DENIED, false, caller);
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &n, nullptr)) {
      DWORD error = GetLastError();
      CloseHandle(handle);
      Fail(error, false, caller);
    }
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  CloseHandle(handle);
  return bytes;
}

namespace {

// The file a rewrite of `path` replaces, with its attributes; fails as the
// rewrite would, before it writes.
std::string ReplacementTarget(const std::string& path, const void* caller, DWORD& old) {
  std::string resolved = ResolvePath(path);
  old = AttributesOf(resolved);
  // A linked file is rewritten where it lies; the link stays a link. A link
  // that leads to no file is refused: what it names is not ZORB's to create.
  if (Exists(old) && (old & FILE_ATTRIBUTE_REPARSE_POINT)) {
    resolved = FinalPath(resolved);
    if (resolved.empty()) Fail(ERROR_ACCESS_DENIED, true, caller);
    old = AttributesOf(resolved);
  }
  RefuseToChange(resolved, caller);
  return resolved;
}

}  // namespace

void HostCheckReplaceable(const std::string& path, const void* caller) {
  DWORD old = 0;
  ReplacementTarget(path, caller, old);
}

void HostReplaceBytes(const std::string& path, std::string_view bytes, const void* caller) {
  DWORD old = 0;
  const std::string resolved = ReplacementTarget(path, caller, old);

  // The temporary file sits beside the target so that the move stays on one
  // volume and replaces the old content in one step. It is hidden, as the
  // POSIX host hides it by its leading dot.
  std::string dir = DirectoryPart(resolved);
  RemoveStaleTemporaries(dir);
  std::string temp;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; handle == INVALID_HANDLE_VALUE; ++attempt) {
    temp =
        dir + TemporaryName(NamePart(resolved), static_cast<long>(GetCurrentProcessId()), attempt);
    handle = CreateFileW(WidePath(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      DWORD error = GetLastError();
      if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) ||
          attempt + 1 >= kTemporaryAttempts)
        Fail(error, true, caller);
    }
  }
  bool ok = WriteAll(handle, bytes) && FlushFileBuffers(handle);
  DWORD error = GetLastError();
  CloseHandle(handle);
  // The new file carries the old one's hidden, system and archive marks; a new
  // name gets none of them but archive.
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
  DWORD attributes = Exists(old) ? (old & kept) : FILE_ATTRIBUTE_ARCHIVE;
  if (ok && !SetFileAttributesW(WidePath(temp).c_str(),
                                attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL)) {
    ok = false;
    error = GetLastError();
  }
  if (ok && !MoveFileExW(WidePath(temp).c_str(), WidePath(resolved).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = false;
    error = GetLastError();
  }
  if (!ok) {
    DeleteFileW(WidePath(temp).c_str());
    Fail(error, true, caller);
  }
}

// Opens for appending and writes; false with the error left in GetLastError
// when it cannot be opened.
bool HostAppendBytes(const std::string& resolved, std::string_view bytes, bool create,
                     const void* caller) {
  DWORD attributes = AttributesOf(resolved);
  if (Exists(attributes) && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
      (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // Appending only (no FILE_WRITE_DATA): every write lands at the end, also
  // while another node appends to the same file.
  HANDLE handle = CreateFileW(WidePath(resolved).c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  if (!IsDiskFile(handle)) {
    CloseHandle(handle);
    Fail(ERROR_ACCESS_DENIED, true, caller);
  }
  bool ok = WriteAll(handle, bytes);
  DWORD error = GetLastError();
  if (!CloseHandle(handle) && ok) {
    ok = false;
    error = GetLastError();
  }
  if (!ok) Fail(error, true, caller);
  return true;
}

namespace {

// The directories of absolute paths looked up so far in this run: the
// prefix as given (up to its separator) and as stored. Each directory costs
// one lookup per run, and under wine every lookup is a round trip to its
// server. Windows finds a name without regard to case, so a kept spelling
// names its directory still; only its case could be out of date.
std::vector<std::pair<std::string, std::string>> gDirectories;

}  // namespace

std::string ResolvePath(const std::string& path) {
  size_t start = RootLength(path);
  std::string resolved = path.substr(0, start);
  const bool absolute = start > 0 && IsSeparator(path[start - 1]);
  if (absolute) {
    // The longest directory of the path already looked up.
    size_t best = 0;
    for (const auto& [given, stored] : gDirectories) {
      if (given.size() > best && given.size() <= path.size() &&
          path.compare(0, given.size(), given) == 0) {
        best = given.size();
        resolved = stored;
      }
    }
    if (best > 0) start = best;
  }
  bool missing = false;  // below a missing component nothing can be matched
  while (start <= path.size()) {
    size_t slash = path.find_first_of("\\/", start);
    bool last = slash == std::string::npos;
    std::string component = path.substr(start, last ? std::string::npos : slash - start);
    bool directory = false;
    if (!component.empty() && component != "." && component != ".." && !missing &&
        component.find_first_of("*?") == std::string::npos) {
      // Windows finds the entry without regard to case; its stored name is
      // the one kept.
      WIN32_FIND_DATAW found;
      HANDLE search = FindFirstFileW(WidePath(resolved + component).c_str(), &found);
      if (search == INVALID_HANDLE_VALUE) {
        missing = true;
      } else {
        component = Utf8FromWide(found.cFileName);
        directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        FindClose(search);
      }
    }
    resolved += component;
    if (last) break;
    resolved += path[slash];
    start = slash + 1;
    if (absolute && directory) gDirectories.emplace_back(path.substr(0, start), resolved);
  }
  return resolved;
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  DWORD attributes = AttributesOf(path);
  return Exists(attributes) && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  DWORD attributes = AttributesOf(path);
  return Exists(attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

[[noreturn]] void HostKillProcess() {
  TerminateProcess(GetCurrentProcess(), 137);
  ExitProcess(137);  // not reached: the process ends in TerminateProcess
}

[[noreturn]] void HostFailLastError(bool writing, const std::string&, const void* caller) {
  Fail(GetLastError(), writing, caller);
}

void HostDeleteFile(const std::string& resolved, const void* caller) {
  RefuseToChange(resolved, caller);
  if (!DeleteFileW(WidePath(resolved).c_str())) Fail(GetLastError(), true, caller);
}

void HostClearReadOnly(const std::string& resolved, const void* caller) {
  DWORD attributes = AttributesOf(resolved);
  if (!Exists(attributes)) Fail(GetLastError(), true, caller);
  if (!(attributes & FILE_ATTRIBUTE_READONLY)) return;
  attributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileAttributesW(WidePath(resolved).c_str(), attributes))
    Fail(GetLastError(), true, caller);
}

void HostChangeDirectory(const std::string& resolved, const void* caller) {
  if (!SetCurrentDirectoryW(WidePath(resolved).c_str())) Fail(GetLastError(), false, caller);
}

std::string HostDirectoryPart(const std::string& path) { return DirectoryPart(path); }

std::string HostNamePart(const std::string& path) { return NamePart(path); }

// Every entry is listed and matched here by DOS's rule: Windows' own
// matching would also take long names and their short aliases. So this
// host's directory search already matches as DOS did.
bool HostSearchMatch(std::string_view wildcard, std::string_view name) {
  return DosWildcardMatch(wildcard, name);
}

std::vector<SearchEntry> HostListDirectory(const std::string& dir, const std::string& wildcard,
                                           bool (*matches)(std::string_view wildcard,
                                                           std::string_view name)) {
  std::vector<SearchEntry> entries;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(WidePath(dir + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    std::string name = Utf8FromWide(found.cFileName);
    if (name == "." || name == ".." || !matches(wildcard, name)) continue;
    SearchEntry entry;
    entry.name = name;
    entry.isDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.isHidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    entry.isReadOnly = (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    entries.push_back(entry);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

std::string CurrentDirectory() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring buffer(size, L'\0');
  DWORD n = size == 0 ? 0 : GetCurrentDirectoryW(size, buffer.data());
  if (n == 0 || n >= size) return ".\\";
  std::string dir = Utf8FromWide(std::wstring_view(buffer.data(), n));
  if (dir.empty() || !IsSeparator(dir.back())) dir += '\\';
  return dir;
}

std::string ProgramPath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) return Utf8FromWide(std::wstring_view(buffer.data(), n));
    buffer.resize(buffer.size() * 2);
  }
}

char DirectorySeparator() { return '\\'; }

}  // namespace zorb
