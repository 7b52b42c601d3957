/*
 * Classifies an entry with one lstat call, so a dangling link still gives 'l', while any lstat
 * failure gives '-'.
 */
#include "tests/support/entry_kind.h"

#include <sys/stat.h>

namespace zorb {

char KindOf(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return '-';
  if (S_ISLNK(st.st_mode)) return 'l';
  if (S_ISDIR(st.st_mode)) return 'd';
  if (S_ISFIFO(st.st_mode)) return 'p';
  if (S_ISSOCK(st.st_mode)) return 's';
  if (S_ISCHR(st.st_mode)) return 'c';
  return S_ISREG(st.st_mode) ? 'f' : '?';
}

}  // namespace zorb
