#include "lists/line_merge.h"

#include <algorithm>
#include <cstdint>

namespace zorb {

namespace {

// The table of the common subsequence grows with the product of the two
// middles (what is left between a common start and a common end); beyond
// this the middle's lines stay unmatched: a coarser answer, never a wrong
// one (a merge then sees one change where there were several, and refuses
// sooner).
constexpr std::size_t kMostCells = 4'000'000;

// For each line of `a`, the index of its partner in `b` in a longest common
// subsequence of the two, or -1.
std::vector<long> MatchLines(const TextLines& a, const TextLines& b) {
  std::vector<long> match(a.size(), -1);
  std::size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
    match[prefix] = static_cast<long>(prefix);
    ++prefix;
  }
  std::size_t suffix = 0;
  while (prefix + suffix < a.size() && prefix + suffix < b.size() &&
         a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
    match[a.size() - 1 - suffix] = static_cast<long>(b.size() - 1 - suffix);
    ++suffix;
  }
  const std::size_t n = a.size() - prefix - suffix, m = b.size() - prefix - suffix;
  if (n == 0 || m == 0 || n * m > kMostCells) return match;
  // length[i * (m + 1) + j]: the common subsequence of a's middle from i on
  // and b's middle from j on.
  std::vector<std::uint32_t> length((n + 1) * (m + 1), 0);
  const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
    return length[i * (m + 1) + j];
  };
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      at(i, j) = a[prefix + i] == b[prefix + j] ? at(i + 1, j + 1) + 1
                                                : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    if (a[prefix + i] == b[prefix + j]) {
      match[prefix + i] = static_cast<long>(prefix + j);
      ++i;
      ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
  return match;
}

TextLines Slice(const TextLines& lines, std::size_t from, std::size_t to) {
  return TextLines(lines.begin() + static_cast<std::ptrdiff_t>(from),
                   lines.begin() + static_cast<std::ptrdiff_t>(to));
}

void Add(TextLines& to, const TextLines& lines) { to.insert(to.end(), lines.begin(), lines.end()); }

bool StartsWith(const TextLines& lines, const TextLines& start) {
  return lines.size() >= start.size() && std::equal(start.begin(), start.end(), lines.begin());
}

bool EndsWith(const TextLines& lines, const TextLines& end) {
  return lines.size() >= end.size() &&
         std::equal(end.begin(), end.end(), lines.end() - static_cast<std::ptrdiff_t>(end.size()));
}

}  // namespace

std::size_t LineDistance(const TextLines& a, const TextLines& b) {
  const std::vector<long> match = MatchLines(a, b);
  const auto common = static_cast<std::size_t>(
      std::count_if(match.begin(), match.end(), [](long j) { return j >= 0; }));
  return a.size() + b.size() - 2 * common;
}

std::optional<TextLines> MergeLines(const TextLines& base, const TextLines& ours,
                                    const TextLines& theirs) {
  const std::vector<long> inOurs = MatchLines(base, ours), inTheirs = MatchLines(base, theirs);
  TextLines merged;
  std::size_t i = 0, j = 0, k = 0;
  for (;;) {
    // The next base line both sides kept: what lies before it is one run.
    std::size_t next = i;
    while (next < base.size() && (inOurs[next] < 0 || inTheirs[next] < 0)) ++next;
    const bool end = next == base.size();
    const std::size_t toOurs = end ? ours.size() : static_cast<std::size_t>(inOurs[next]);
    const std::size_t toTheirs = end ? theirs.size() : static_cast<std::size_t>(inTheirs[next]);
    const TextLines was = Slice(base, i, next), mine = Slice(ours, j, toOurs),
                    other = Slice(theirs, k, toTheirs);
    if (mine == was || mine == other) {
      Add(merged, other);
    } else if (other == was) {
      Add(merged, mine);
    } else if (StartsWith(mine, was)) {
      // Lines one side only added after (or before) the run stay with
      // whatever the other side made of it: a module's installer appends
      // its lines right after the modules the pass moves away.
      Add(merged, other);
      Add(merged, Slice(mine, was.size(), mine.size()));
    } else if (EndsWith(mine, was)) {
      Add(merged, Slice(mine, 0, mine.size() - was.size()));
      Add(merged, other);
    } else if (StartsWith(other, was)) {
      Add(merged, mine);
      Add(merged, Slice(other, was.size(), other.size()));
    } else if (EndsWith(other, was)) {
      Add(merged, Slice(other, 0, other.size() - was.size()));
      Add(merged, mine);
    } else {
      return std::nullopt;
    }
    if (end) return merged;
    merged.push_back(base[next]);
    i = next + 1;
    j = toOurs + 1;
    k = toTheirs + 1;
  }
}

}  // namespace zorb
