#pragma once
// The move journal, zorbmove.jnl in LordDir. Before the maintenance pass
// writes more than once, it writes (atomically, flushed) what each list file
// it changes holds now and every write it is about to make, in order; it
// removes the journal once the last write is made. A pass cut short between
// its writes leaves the journal behind, and the next pass finishes exactly
// that work before it looks at anything else. Nothing is guessed from the
// lines themselves, so modules listed twice on purpose stay listed twice;
// only a list changed since the cut is merged by what it lists
// (interrupted_move_merge.h).
#include <string>
#include <vector>

namespace zorb {

// A list file as the journal names it: by its name in LordDir as ZORB
// builds it ("3rdparty.dat", "3rdparty.da1" ... "3rdparty.da9").
struct JournalFile {
  std::string name;
  bool existed = false;  // false: the file was not there before
  std::string before;    // its bytes before, when it existed
};

// One write: the file's whole new bytes.
struct JournalWrite {
  std::string name;
  std::string bytes;
};

struct MoveJournal {
  std::vector<JournalFile> files;    // every file a write names, once
  std::vector<JournalWrite> writes;  // in the order they are made
};

// LordDir + "zorbmove.jnl".
std::string MoveJournalName(const std::string& lordDir);

// The journal's bytes.
std::string EncodeMoveJournal(const MoveJournal& journal);

// The journal the bytes hold. False when they are not a whole journal, or a
// write names a file the journal does not list, or a name is not one of
// ZORB's list files; `journal` is then unspecified.
bool DecodeMoveJournal(const std::string& bytes, MoveJournal& journal);

// Writes the journal, replacing any old one. Raises RunFailure.
void WriteMoveJournal(const std::string& lordDir, const MoveJournal& journal);

// Removes the journal. Raises RunFailure.
void RemoveMoveJournal(const std::string& lordDir);

// What FinishInterruptedMove found.
enum class InterruptedMove {
  kNone,      // no journal
  kFinished,  // every file now holds its new content
  kMerged,    // some files were changed since the cut: each module is now
              // listed once, the changes kept (interrupted_move_merge.h)
  kUnmerged,  // the changes cannot be merged: nothing was written and the
              // journal stays
  kDamaged,   // the journal was not a whole one; nothing was written
};

struct InterruptedMoveEnd {
  InterruptedMove outcome = InterruptedMove::kNone;
  std::vector<std::string> changed;  // the files changed since the cut, as the journal names them
};

// Finishes the work of a journal left in LordDir and removes the journal.
// When every file holds its old bytes or those of one of its writes, the
// writes not yet made are made, in their order, so that a cut finish leaves
// the same states a cut pass does. When some file holds neither (someone
// changed it since), the files are merged with the changes instead (or, when
// no merge lists each module once, left as they are with the journal).
// Raises RunFailure.
InterruptedMoveEnd FinishInterruptedMove(const std::string& lordDir);

// What FinishInterruptedMove would do with the journal left in LordDir, found
// without writing anything (for ZORB.EXE CHECK). Raises RunFailure when a
// file cannot be read.
InterruptedMoveEnd InterruptedMoveOutcome(const std::string& lordDir);

}  // namespace zorb
