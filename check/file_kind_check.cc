/*
 * Reports a wrong kind of file and still returns that kind.
 */
#include "check/file_kind_check.h"

#include "platform/dos_files.h"

namespace zorb {

FileKind CheckFileKind(const std::string& path, const std::string& what, FindingReport& report) {
  const FileKind kind = KindOfFile(path);
  // A missing file makes no finding; the caller gets kNone.
  if (kind != FileKind::kNone && kind != FileKind::kPlain) {
    report.Add(ResolvePath(path), 0, "is " + FileKindText(kind) + ", not a plain file: " + what);
  }
  return kind;
}

}  // namespace zorb
