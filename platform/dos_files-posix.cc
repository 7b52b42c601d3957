#include "platform/dos_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "dos/temporary_names.h"
#include "platform/dos_files_host.h"
#include "platform/failure_and_halt.h"
#include "platform/fd_io-posix.h"
#include "platform/host_error-posix.h"

namespace zorb {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// "*" any run of characters, "?" exactly one; nothing else is special.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The directory part of a path ("" for a bare name), with its "/".
std::string DirectoryPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Fail(int err, bool writing, const std::string& resolved, const void* caller) {
  RaiseFailureAt(FailureCodeForPath(err, writing, resolved), CallerLocation(caller));
}

// DOS read-only: no write permission bit at all, or none for this user.
// The first half keeps the rule for a user (root) whom the kernel lets write
// anything.
bool ReadOnly(const std::string& path, const struct stat& st) {
  return (st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

// Refuses to change a read-only file, as DOS does, even where the host would
// let the directory's owner replace or delete it.
void RefuseReadOnly(const std::string& resolved, const void* caller) {
  struct stat st;
  if (stat(resolved.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ReadOnly(resolved, st))
    Fail(EACCES, true, resolved, caller);
}

// A file call that a signal cut short (EINTR) is made again: the handlers
// restart most calls themselves, but a network or user-space file system
// may still give EINTR, which would end a pass as a failure.
template <typename Call>
auto Retried(Call call) {
  for (;;) {
    auto result = call();
    if (!(result < 0 && errno == EINTR)) return result;
  }
}

// close() lets the descriptor go also when it reports EINTR, so it is never
// made again (that could close a descriptor opened meanwhile): EINTR counts
// as closed. What was written is in the system's hands either way; a file
// that must be on disk has been synced before.
bool Close(int fd) { return close(fd) == 0 || errno == EINTR; }

// Writes all bytes (FdWriteAll); errno tells a failure.
bool WriteAll(int fd, std::string_view bytes) { return FdWriteAll(fd, bytes) == 0; }

// A name that is not a plain file (a device, a FIFO, a socket or a
// directory, itself or through a link) is never opened for ZORB's files: a
// device may be the sysop's terminal or /dev/null, and a FIFO would block.
bool NotPlainFile(const struct stat& st) { return !S_ISREG(st.st_mode); }

// Removes what killed rewrites left in `dir`: plain files of this user under
// ZORB's temporary naming whose process is gone. A live process's file, a
// look-alike name, a link or another user's file stays. Housekeeping only:
// nothing here fails the run.
void RemoveStaleTemporaries(const std::string& dir) {
  DIR* handle = opendir(dir.empty() ? "." : dir.c_str());
  if (handle == nullptr) return;
  std::vector<std::string> stale;
  while (struct dirent* entry = readdir(handle)) {
    std::optional<long> pid = TemporaryNameProcess(entry->d_name);
    if (!pid || static_cast<pid_t>(*pid) == getpid()) continue;
    if (kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;
    std::string full = dir + entry->d_name;
    struct stat st;
    if (lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
    stale.push_back(full);
  }
  closedir(handle);
  for (const std::string& full : stale) unlink(full.c_str());
}

// ResolvePath, with the stat of what the resolved path names (below).
std::string Resolve(const std::string& path, struct stat& st, bool& exists);

}  // namespace

std::string HostReadAll(const std::string& path, const void* caller) {
  // The lookup's own stat tells what the name is: no second one before the
  // open.
  struct stat st;
  bool exists = false;
  const std::string resolved = Resolve(path, st, exists);
  if (exists && NotPlainFile(st)) Fail(EACCES, false, resolved, caller);
  // Non-blocking, so that a FIFO put in its place since the test above
  // cannot make the open wait; fstat then tells what was opened.
  int fd =
      Retried([&] { return open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
  if (fd < 0) Fail(errno, false, resolved, caller);
  if (fstat(fd, &st) != 0 || NotPlainFile(st)) {
    close(fd);
    Fail(EACCES, false, resolved, caller);
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      Fail(err, false, resolved, caller);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return bytes;
}

namespace {

// The file a rewrite of `path` replaces, with its status (`hadOld` false when
// it is not there yet); fails as the rewrite would, before it writes.
std::string ReplacementTarget(const std::string& path, const void* caller, struct stat& old,
                              bool& hadOld) {
  std::string resolved = ResolvePath(path);
  // A linked file is rewritten where it lies; the link stays a link. A link
  // that leads to no file is refused: what it names is not ZORB's to create.
  struct stat link;
  if (lstat(resolved.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char target[PATH_MAX];
    if (realpath(resolved.c_str(), target) == nullptr) Fail(EACCES, true, resolved, caller);
    resolved = target;
  }
  hadOld = stat(resolved.c_str(), &old) == 0;
  if (hadOld && (NotPlainFile(old) || ReadOnly(resolved, old)))
    Fail(EACCES, true, resolved, caller);
  return resolved;
}

}  // namespace

void HostCheckReplaceable(const std::string& path, const void* caller) {
  struct stat old;
  bool hadOld = false;
  ReplacementTarget(path, caller, old, hadOld);
}

void HostReplaceBytes(const std::string& path, std::string_view bytes, const void* caller) {
  struct stat old;
  bool hadOld = false;
  const std::string resolved = ReplacementTarget(path, caller, old, hadOld);

  // The temporary file sits beside the target so that the rename stays on one
  // file system and replaces the old content in one step.
  std::string dir = DirectoryPart(resolved);
  RemoveStaleTemporaries(dir);
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = dir + TemporaryName(NamePart(resolved), getpid(), attempt);
    fd = Retried([&] { return open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
    if (fd < 0 && (errno != EEXIST || attempt + 1 >= kTemporaryAttempts))
      Fail(errno, true, resolved, caller);
  }
  // The new file keeps the old one's permission bits and, where this user
  // may give it, its owner.
  if (hadOld && fchown(fd, old.st_uid, old.st_gid) != 0) {
    // not ours to give: the file stays this user's
  }
  bool ok = (!hadOld || fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) &&
            Retried([&] { return fsync(fd); }) == 0;
  int err = errno;
  if (!Close(fd) && ok) {
    ok = false;
    err = errno;
  }
  // The name is looked at once more right before it is replaced, so that a
  // device or FIFO put there meanwhile is not renamed over either.
  struct stat now;
  if (ok && lstat(resolved.c_str(), &now) == 0 && NotPlainFile(now)) {
    ok = false;
    err = EACCES;
  }
  if (ok && Retried([&] { return rename(temp.c_str(), resolved.c_str()); }) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    Fail(err, true, resolved, caller);
  }
  // Makes the rename itself durable. A directory that cannot be opened, or
  // a file system that has no directory sync (EINVAL), still holds the new
  // file; any other error of the sync (EIO) means the rename may not be on
  // disk, and is the write failure it is: a caller with a journal keeps it,
  // so that the next run verifies.
  int dirFd = Retried(
      [&] { return open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (dirFd >= 0) {
    const int synced = Retried([&] { return fsync(dirFd); });
    const int syncError = errno;
    close(dirFd);
    if (synced != 0 && syncError != EINVAL) Fail(syncError, true, resolved, caller);
  }
}

// Opens for appending; false with errno set when it cannot be opened.
bool HostAppendBytes(const std::string& resolved, std::string_view bytes, bool create,
                     const void* caller) {
  struct stat st;
  if (stat(resolved.c_str(), &st) == 0) {
    if (NotPlainFile(st) || ReadOnly(resolved, st)) {
      errno = EACCES;
      return false;
    }
  } else if (lstat(resolved.c_str(), &st) == 0) {
    // A link that leads to no file: creating would make a file where it
    // points.
    errno = EACCES;
    return false;
  }
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0);
  int fd = Retried([&] { return open(resolved.c_str(), flags, 0666); });
  if (fd < 0) return false;
  if (fstat(fd, &st) != 0 || NotPlainFile(st)) {
    close(fd);
    errno = EACCES;
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  int err = errno;
  if (!Close(fd) && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) Fail(err, true, resolved, caller);
  return true;
}

namespace {

// A directory's names as a case-blind lookup last read them. They serve
// again while the directory's change and status times are those seen just
// before the read, and the read came well after the last change: a change
// within the same tick of a coarse file-system clock would not move the
// times, so a listing read that close to a change is read again next time.
struct Listing {
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{}, ctime{};
  bool settled = false;
  std::vector<std::string> names;
};

constexpr long long kSettleNs = 50'000'000;  // far beyond any file system's clock tick

long long Ns(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::vector<Listing> gListings;  // a run looks into a handful of directories

// The names in directory `dir` (its stat `st` taken just now); null when it
// cannot be read.
const std::vector<std::string>* NamesIn(const std::string& dir, const struct stat& st) {
  Listing* listing = nullptr;
  for (Listing& l : gListings)
    if (l.dev == st.st_dev && l.ino == st.st_ino) listing = &l;
  if (listing && listing->settled && SameTime(listing->mtime, st.st_mtim) &&
      SameTime(listing->ctime, st.st_ctim))
    return &listing->names;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  DIR* handle = opendir(dir.empty() ? "." : dir.c_str());
  if (handle == nullptr) return nullptr;
  if (!listing) {
    gListings.emplace_back();
    listing = &gListings.back();
  }
  listing->dev = st.st_dev;
  listing->ino = st.st_ino;
  listing->mtime = st.st_mtim;
  listing->ctime = st.st_ctim;
  listing->settled = Ns(now) - std::max(Ns(st.st_mtim), Ns(st.st_ctim)) > kSettleNs;
  listing->names.clear();
  while (struct dirent* entry = readdir(handle)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") listing->names.push_back(std::move(name));
  }
  closedir(handle);
  return &listing->names;
}

// The stored name of `component` in the existing directory `dir` (stat
// `dirStat`) under another case: the first in upper-cased order when several
// differ only in case; "" for none. `capitalsTried`: the all-capitals
// spelling is known to be missing already.
std::string StoredName(const std::string& dir, const struct stat& dirStat,
                       const std::string& component, bool capitalsTried) {
  // The all-capitals spelling, when it is there, is that first one: at the
  // first place two spellings differ, a capital sorts before its small
  // letter. DOS names are mostly stored so; one stat then spares the read.
  std::string upper = component;
  for (char& c : upper) c = Upper(c);
  struct stat st;
  if (!capitalsTried && upper != component && lstat((dir + upper).c_str(), &st) == 0) return upper;
  std::string found;
  if (const std::vector<std::string>* names = NamesIn(dir, dirStat)) {
    for (const std::string& name : *names) {
      if (!SameIgnoringCase(name, component)) continue;
      if (found.empty() || name < found) found = name;
    }
  }
  return found;
}

// ResolvePath, with the stat of what the resolved path names (`exists`
// false when nothing is there).
std::string Resolve(const std::string& path, struct stat& st, bool& exists) {
  exists = !path.empty() && stat(path.c_str(), &st) == 0;
  if (exists || path.empty()) return path;  // every component stands as given
  const size_t lastSlash = path.rfind('/');
  const std::string dirPart = lastSlash == std::string::npos ? "" : path.substr(0, lastSlash + 1);
  const std::string name = path.substr(dirPart.size());
  // Where only the name differs in case and the name is stored in capitals,
  // its entry beside the directory as given is the answer (see StoredName).
  if (!name.empty() && name != "." && name != "..") {
    std::string upper = name;
    for (char& c : upper) c = Upper(c);
    if (upper != name && lstat((dirPart + upper).c_str(), &st) == 0) {
      exists = !S_ISLNK(st.st_mode) || stat((dirPart + upper).c_str(), &st) == 0;
      return dirPart + upper;
    }
  }
  // The components after the longest prefix that stands as given are looked
  // up one by one; the prefix itself is kept.
  std::vector<size_t> slashes;
  for (size_t i = path.find('/'); i != std::string::npos; i = path.find('/', i + 1))
    slashes.push_back(i);
  size_t start = path[0] == '/' ? 1 : 0;
  std::string resolved = path[0] == '/' ? "/" : "";
  struct stat dirStat;
  bool haveDir = false;
  for (size_t k = slashes.size(); k-- > 0 && !haveDir;) {
    const std::string prefix = path.substr(0, slashes[k] + 1);
    if (stat(prefix.c_str(), &dirStat) == 0) {
      resolved = prefix;
      start = slashes[k] + 1;
      haveDir = true;
    }
  }
  if (!haveDir) haveDir = stat(resolved.empty() ? "." : resolved.c_str(), &dirStat) == 0;
  bool missing = !haveDir || !S_ISDIR(dirStat.st_mode);  // below it nothing can be matched
  bool there = false;  // the last component looked up is there (st holds its stat)
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    bool last = slash == std::string::npos;
    std::string component = path.substr(start, last ? std::string::npos : slash - start);
    there = false;
    if (!component.empty() && component != "." && component != ".." && !missing) {
      // The whole path as given is known to be missing.
      std::string candidate = resolved + component;
      there = candidate != path && stat(candidate.c_str(), &st) == 0;
      if (!there) {
        // The name's spelling in capitals beside the directory as given was
        // tried first.
        std::string found = StoredName(resolved, dirStat, component, last && resolved == dirPart);
        if (found.empty()) {
          missing = true;
        } else {
          component = found;
          there = stat((resolved + found).c_str(), &st) == 0;
        }
      }
      // Below an entry that cannot be looked into nothing more is matched.
      if (!missing && !last) missing = !there;
      if (!missing) dirStat = st;
    } else if (!missing && !component.empty()) {
      missing = stat((resolved + component).c_str(), &dirStat) != 0;
      there = !missing;
      st = dirStat;
    } else if (!missing) {
      there = true;  // "a//b", or a path that ends in "/": the directory so far
      st = dirStat;
    }
    resolved += component;
    if (last) break;
    resolved += '/';
    start = slash + 1;
  }
  exists = !missing && there;
  return resolved;
}

}  // namespace

std::string ResolvePath(const std::string& path) {
  struct stat st;
  bool exists = false;
  return Resolve(path, st, exists);
}

bool FileExists(const std::string& path) {
  struct stat st;
  bool exists = false;
  Resolve(path, st, exists);
  return exists && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  bool exists = false;
  Resolve(path, st, exists);
  return exists && S_ISDIR(st.st_mode);
}

[[noreturn]] void HostKillProcess() {
  raise(SIGKILL);
  _exit(137);  // not reached: SIGKILL cannot be caught
}

[[noreturn]] void HostFailLastError(bool writing, const std::string& resolved, const void* caller) {
  Fail(errno, writing, resolved, caller);
}

void HostDeleteFile(const std::string& resolved, const void* caller) {
  RefuseReadOnly(resolved, caller);
  // A link goes, whatever it leads to; a device, FIFO, socket or directory
  // standing under the name itself stays.
  struct stat st;
  if (lstat(resolved.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) && NotPlainFile(st))
    Fail(EACCES, true, resolved, caller);
  if (Retried([&] { return unlink(resolved.c_str()); }) != 0) Fail(errno, true, resolved, caller);
}

void HostClearReadOnly(const std::string& resolved, const void* caller) {
  struct stat st;
  if (stat(resolved.c_str(), &st) != 0) Fail(errno, true, resolved, caller);
  if (!ReadOnly(resolved, st)) return;
  if (chmod(resolved.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0)
    Fail(errno, true, resolved, caller);
  // Write permission for the owner is not yet write permission for this
  // user (a file of another's with no write bit for the group or others).
  if (access(resolved.c_str(), W_OK) != 0) Fail(errno, true, resolved, caller);
}

void HostChangeDirectory(const std::string& resolved, const void* caller) {
  if (chdir(resolved.c_str()) != 0) Fail(errno, false, resolved, caller);
}

std::string HostDirectoryPart(const std::string& path) { return DirectoryPart(path); }

std::string HostNamePart(const std::string& path) { return NamePart(path); }

bool HostSearchMatch(std::string_view wildcard, std::string_view name) {
  return WildcardMatch(wildcard, name);
}

std::vector<SearchEntry> HostListDirectory(const std::string& dir, const std::string& wildcard,
                                           bool (*matches)(std::string_view wildcard,
                                                           std::string_view name)) {
  std::vector<SearchEntry> entries;
  DIR* handle = opendir(dir.empty() ? "." : dir.c_str());
  if (handle == nullptr) return entries;
  while (struct dirent* entry = readdir(handle)) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || !matches(wildcard, name)) continue;
    std::string full = dir + name;
    struct stat st;
    bool known = stat(full.c_str(), &st) == 0 || lstat(full.c_str(), &st) == 0;
    SearchEntry found;
    found.name = name;
    found.isDirectory = known && S_ISDIR(st.st_mode);
    found.isHidden = name[0] == '.';
    found.isReadOnly = known && ReadOnly(full, st);
    entries.push_back(found);
  }
  closedir(handle);
  return entries;
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "./";
  std::string dir = buffer;
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string ProgramPath() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  return std::string(buffer, static_cast<size_t>(n));
}

char DirectorySeparator() { return '/'; }

}  // namespace zorb
