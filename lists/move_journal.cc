#include "lists/move_journal.h"

#include <charconv>
#include <map>
#include <string_view>

#include "lists/interrupted_move_merge.h"
#include "lists/lord_files.h"
#include "lists/module_list.h"
#include "platform/dos_files.h"

namespace zorb {

namespace {

constexpr std::string_view kHeading = "ZORB move journal 1\r\n";
constexpr std::string_view kEnd = "end\r\n";

void AppendCounted(std::string& out, std::string_view word, const std::string& bytes) {
  out.append(word);
  out += ' ' + std::to_string(bytes.size()) + "\r\n";
  out += bytes;
  out += "\r\n";
}

// A reader over the journal's bytes that fails once anything is out of place.
struct Reader {
  std::string_view rest;
  bool ok = true;

  std::string_view Line() {
    const std::size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) {
      ok = false;
      return {};
    }
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 2);
    return line;
  }

  void Expect(std::string_view text) {
    if (rest.substr(0, text.size()) != text) ok = false;
    if (ok) rest.remove_prefix(text.size());
  }

  // The rest of the next line after "<word> "; fails when the line does not
  // begin so.
  std::string_view After(std::string_view word) {
    std::string_view line = Line();
    if (!ok || line.substr(0, word.size()) != word || line.substr(word.size(), 1) != " ") {
      ok = false;
      return {};
    }
    return line.substr(word.size() + 1);
  }

  // `text` as a whole decimal number at most `most`; 0 when it is not one.
  std::size_t Parse(std::string_view text, std::size_t most) {
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n > most) ok = false;
    return ok ? n : 0;
  }

  // "<word> <n>" on a line of its own, n at most `most`; 0 when out of place.
  std::size_t Number(std::string_view word, std::size_t most) {
    const std::string_view text = After(word);
    return ok ? Parse(text, most) : 0;
  }

  // "<word> <count>" on a line of its own; false (ok kept) for "<word> missing".
  bool Counted(std::string_view word, std::string& bytes) {
    const std::string_view text = After(word);
    if (!ok || text == "missing") return false;
    const std::size_t count = Parse(text, rest.size());
    if (!ok) return false;
    bytes.assign(rest.substr(0, count));
    rest.remove_prefix(count);
    Expect("\r\n");
    return ok;
  }
};

const JournalFile* FindFile(const MoveJournal& journal, const std::string& name) {
  for (const JournalFile& file : journal.files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

// The file's bytes now, when it is there.
ListBytes CurrentBytes(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  return ReadWholeFile(path);
}

// Makes the writes of the journal that the files do not hold yet, in their
// order, every file holding a state the journal gives it.
void FinishWrites(const std::string& lordDir, const MoveJournal& journal,
                  const std::vector<ListBytes>& now) {
  // How far each file got: -1 for its old bytes, else the last write whose
  // bytes it holds.
  std::map<std::string, long> reached;
  for (std::size_t f = 0; f < journal.files.size(); ++f) {
    const JournalFile& file = journal.files[f];
    long at = -1;
    for (std::size_t w = 0; w < journal.writes.size(); ++w) {
      const JournalWrite& write = journal.writes[w];
      if (write.name == file.name && now[f] == write.bytes) at = static_cast<long>(w);
    }
    reached[file.name] = at;
  }
  for (std::size_t w = 0; w < journal.writes.size(); ++w) {
    const JournalWrite& write = journal.writes[w];
    if (reached[write.name] >= static_cast<long>(w)) continue;
    ReplaceWholeFile(lordDir + write.name, write.bytes);
    reached[write.name] = static_cast<long>(w);
  }
}

}  // namespace

std::string MoveJournalName(const std::string& lordDir) { return lordDir + "zorbmove.jnl"; }

std::string EncodeMoveJournal(const MoveJournal& journal) {
  std::string out(kHeading);
  out += "files " + std::to_string(journal.files.size()) + "\r\n";
  for (const JournalFile& file : journal.files) {
    out += file.name + "\r\n";
    if (file.existed) {
      AppendCounted(out, "before", file.before);
    } else {
      out += "before missing\r\n";
    }
  }
  out += "writes " + std::to_string(journal.writes.size()) + "\r\n";
  for (const JournalWrite& write : journal.writes) {
    out += write.name + "\r\n";
    AppendCounted(out, "bytes", write.bytes);
  }
  out.append(kEnd);
  return out;
}

bool DecodeMoveJournal(const std::string& bytes, MoveJournal& journal) {
  journal = {};
  Reader in{bytes};
  in.Expect(kHeading);
  const std::size_t files = in.Number("files", 10);
  for (std::size_t i = 0; i < files && in.ok; ++i) {
    JournalFile file;
    file.name = std::string(in.Line());
    if (!in.ok || !IsListFileName(file.name)) return false;
    for (const JournalFile& other : journal.files) {
      if (other.name == file.name) return false;
    }
    file.existed = in.Counted("before", file.before);
    journal.files.push_back(std::move(file));
  }
  const std::size_t writes = in.Number("writes", 100);
  for (std::size_t i = 0; i < writes && in.ok; ++i) {
    JournalWrite write;
    write.name = std::string(in.Line());
    if (!in.ok || !FindFile(journal, write.name)) return false;
    if (!in.Counted("bytes", write.bytes)) return false;
    journal.writes.push_back(std::move(write));
  }
  in.Expect(kEnd);
  return in.ok && in.rest.empty();
}

void WriteMoveJournal(const std::string& lordDir, const MoveJournal& journal) {
  ReplaceWholeFile(MoveJournalName(lordDir), EncodeMoveJournal(journal));
}

void RemoveMoveJournal(const std::string& lordDir) { DeleteFile(MoveJournalName(lordDir)); }

namespace {

// A journal left in LordDir as it stands, read and never written.
struct InterruptedMoveLook {
  bool found = false;  // a journal is there
  bool whole = false;  // it decodes as a whole one
  MoveJournal journal;
  std::vector<ListBytes> now;  // per file of journal.files, what it holds now
  std::vector<std::string> changed;
};

InterruptedMoveLook LookAtInterruptedMove(const std::string& lordDir) {
  InterruptedMoveLook look;
  const std::string path = MoveJournalName(lordDir);
  look.found = FileExists(path);
  if (!look.found) return look;
  look.whole = DecodeMoveJournal(ReadWholeFile(path), look.journal);
  if (!look.whole) return look;
  for (const JournalFile& file : look.journal.files) {
    look.now.push_back(CurrentBytes(lordDir + file.name));
    if (!IsJournalState(look.journal, file, look.now.back())) look.changed.push_back(file.name);
  }
  return look;
}

}  // namespace

InterruptedMoveEnd InterruptedMoveOutcome(const std::string& lordDir) {
  const InterruptedMoveLook look = LookAtInterruptedMove(lordDir);
  if (!look.found) return {InterruptedMove::kNone, {}};
  if (!look.whole) return {InterruptedMove::kDamaged, {}};
  if (look.changed.empty()) return {InterruptedMove::kFinished, {}};
  if (!MergeInterruptedMove(look.journal, look.now))
    return {InterruptedMove::kUnmerged, look.changed};
  return {InterruptedMove::kMerged, look.changed};
}

InterruptedMoveEnd FinishInterruptedMove(const std::string& lordDir) {
  const InterruptedMoveLook look = LookAtInterruptedMove(lordDir);
  if (!look.found) return {InterruptedMove::kNone, {}};
  if (!look.whole) {
    RemoveMoveJournal(lordDir);
    return {InterruptedMove::kDamaged, {}};
  }
  const MoveJournal& journal = look.journal;
  InterruptedMoveEnd end{InterruptedMove::kFinished, look.changed};
  if (end.changed.empty()) {
    FinishWrites(lordDir, journal, look.now);
  } else {
    const std::optional<InterruptedMoveMerge> merge = MergeInterruptedMove(journal, look.now);
    if (!merge) return {InterruptedMove::kUnmerged, end.changed};
    for (const std::size_t f : merge->order) {
      const std::string name = lordDir + journal.files[f].name;
      if (merge->bytes[f]) {
        ReplaceWholeFile(name, *merge->bytes[f]);
      } else {
        DeleteFile(name);
      }
    }
    end.outcome = InterruptedMove::kMerged;
  }
  RemoveMoveJournal(lordDir);
  return end;
}

}  // namespace zorb
