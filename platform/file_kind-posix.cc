/*
 * Tells what stands at a path from its metadata.
 */
#include "platform/file_kind.h"

#include <sys/stat.h>

#include "platform/dos_files.h"

namespace zorb {

FileKind KindOfFile(const std::string& path) {
  if (path.empty()) return FileKind::kNone;
  const std::string resolved = ResolvePath(path);
  struct stat st;
  if (lstat(resolved.c_str(), &st) != 0) return FileKind::kNone;
  // For a link, stat overwrites st with the target's data, so the tests below judge the target,
  // not the link.
  if (S_ISLNK(st.st_mode) && stat(resolved.c_str(), &st) != 0) return FileKind::kBrokenLink;
  if (S_ISREG(st.st_mode)) return FileKind::kPlain;
  if (S_ISDIR(st.st_mode)) return FileKind::kDirectory;
  if (S_ISFIFO(st.st_mode)) return FileKind::kFifo;
  if (S_ISSOCK(st.st_mode)) return FileKind::kSocket;
  return FileKind::kDevice;
}

}  // namespace zorb
