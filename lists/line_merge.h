#pragma once
// Three-way merge of a text file's lines: a file that two hands changed
// from one common base (a sysop's editor and ZORB's own rewrite) takes both
// changes where they touch different lines. The lines are matched as diff3
// matches them: the longest common subsequence of the base with each side.
#include <optional>
#include <string>
#include <vector>

namespace zorb {

using TextLines = std::vector<std::string>;

// How far two texts are apart: the lines of each that the other's longest
// common subsequence leaves out, added up. 0 for equal texts.
std::size_t LineDistance(const TextLines& a, const TextLines& b);

// `base` with the changes `ours` made to it and those `theirs` made. A run of
// lines that only one side changed takes that side's lines; a run both
// changed the same way is taken once; where one side only added lines at
// the start or the end of a run the other side changed, both are kept (the
// other side's run, then the added lines, or the other way round). Nothing
// when both changed a run in other ways (a conflict).
std::optional<TextLines> MergeLines(const TextLines& base, const TextLines& ours,
                                    const TextLines& theirs);

}  // namespace zorb
