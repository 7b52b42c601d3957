#pragma once
// The lists after a pass cut short and a change made by hand (or by a
// module's installer) before the next pass. The cut pass leaves the modules
// it was moving in two files at once, its old file and its new one; a list
// file changed since holds none of the states the move journal knows, so
// the journal's writes can no longer simply be finished. Every list file the
// journal names is then set to a state that lists each module exactly as
// often as before the cut pass, with the modules the change added and
// without those it took out; the pass then runs over that.
#include <optional>
#include <string>
#include <vector>

#include "lists/move_journal.h"

namespace zorb {

// A list file's bytes; nothing when the file is not there.
using ListBytes = std::optional<std::string>;

// True when `now` is a state the journal gives the file: its old bytes (its
// absence, for a file that was not there) or the bytes of one of its writes.
bool IsJournalState(const MoveJournal& journal, const JournalFile& file, const ListBytes& now);

// What each file of the journal is to hold, and in which order they are
// written.
struct InterruptedMoveMerge {
  std::vector<ListBytes> bytes;    // per file of journal.files
  std::vector<std::size_t> order;  // the files that change; those that gain modules first
};

// `now` holds, per file of journal.files, what it holds now. The state a
// changed file was changed from is judged by the modules it lists, never by
// where its lines stand (a sorted file is near none of its states by lines):
// states that make a state a cut can leave (every module in some file),
// then those whose change leaves every module nearest to as often as before
// the cut, then those whose change touches the fewest modules. The lists are
// then to list each module as often as before the cut, give or take the
// change; a copy the change took out of a module the cut left in two files
// is the cut's second copy, not the module. A file that holds a journal
// state goes back to its old bytes or on to its last write; a changed file
// keeps its change: as it stands, or, where the other files leave no other
// way, carried over onto its old bytes or its last write by a three-way
// merge with the state it was changed from, or given up for that state. The
// choice that carries the fewest changes over and takes the fewest files
// back wins. Nothing when no choice lists every module as often as it
// should be, or when states that judge equally ask for other lists.
std::optional<InterruptedMoveMerge> MergeInterruptedMove(const MoveJournal& journal,
                                                         const std::vector<ListBytes>& now);

}  // namespace zorb
