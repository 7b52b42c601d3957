/*
 * Captures, restores and compares a set of files, and works out what a pass changed between two
 * snapshots. Entries are matched by index, so every call on a snapshot needs the same names in the
 * same order as when it was taken. Directories are joined to names directly and must end in "/".
 */
#include "tests/support/list_snapshot.h"

#include <filesystem>

#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "lists/move_journal.h"
#include "tests/support/list_files.h"

namespace zorb {

std::vector<std::string> PassFileNames() {
  std::vector<std::string> names;
  // If kLastPage were 3, the order would be da3, da2, da1, dat, then zorb1.bat to zorb3.bat.
  for (int page = kLastPage; page >= 1; --page)
    names.push_back("3rdparty.da" + std::to_string(page));
  names.push_back("3rdparty.dat");
  for (int page = 1; page <= kLastPage; ++page)
    names.push_back("zorb" + std::to_string(page) + ".bat");
  return names;
}

ListSnapshot TakeSnapshot(const std::string& dir, const std::vector<std::string>& names) {
  ListSnapshot s;
  for (const std::string& name : names) {
    // Presence is kept apart because FileBytes gives "" for an empty file as well as a missing
    // one.
    s.present.push_back(std::filesystem::exists(dir + name));
    s.bytes.push_back(FileBytes(dir + name));
  }
  return s;
}

void RestoreSnapshot(const std::string& dir, const std::vector<std::string>& names,
                     const ListSnapshot& snapshot) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (snapshot.present[i])
      WriteFileBytes(dir + names[i], snapshot.bytes[i]);
    else
      std::filesystem::remove(dir + names[i]);
  }
}

bool SameSnapshot(const ListSnapshot& a, const ListSnapshot& b) {
  return a.bytes == b.bytes && a.present == b.present;
}

void WriteFloorExpectation(const std::string& expectDir, const std::vector<std::string>& names,
                           const ListSnapshot& before, const ListSnapshot& after, long* bytesOut) {
  std::filesystem::create_directories(expectDir);
  MoveJournal journal;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Unchanged files are written too, so the directory shows the full state after the pass.
    if (after.present[i]) WriteFileBytes(expectDir + names[i], after.bytes[i]);
    // A file that appeared or vanished while empty has equal bytes, so presence is compared as
    // well.
    if (after.bytes[i] == before.bytes[i] && after.present[i] == before.present[i]) continue;
    *bytesOut += static_cast<long>(after.bytes[i].size());
    if (!IsListFileName(names[i])) continue;  // the journal holds the list files
    journal.files.push_back({names[i], before.present[i], before.bytes[i]});
    journal.writes.push_back({names[i], after.bytes[i]});
  }
  // One changed list file and two changed batch files leave a single entry in writes, so no
  // journal is written.
  if (journal.writes.size() > 1)
    WriteFileBytes(expectDir + "zorbmove.jnl", EncodeMoveJournal(journal));
}

}  // namespace zorb
