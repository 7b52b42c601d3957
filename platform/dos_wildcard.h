#pragma once
// DOS's own file-name matching: names of a name part and an extension (8.3),
// patterns matched part by part. OS-neutral; the directory search that uses
// it is SearchDosNames (platform/dos_files.h).
#include <string_view>

// True for a name DOS could hold: a name part of 1 to 8 characters, then
// nothing or one dot and an extension of 1 to 3 characters, with no blank,
// control character or character DOS reserves (" * + , / : ; < = > ? [ \ ] |).
bool IsDosName(std::string_view name);

// True when `name` is a DOS name that `pattern` matches: the pattern's name
// part (before its last dot) against the name part, its extension (after it;
// empty without a dot) against the extension, each on its own: "*" matches
// any run of characters within its part, never across the dot, "?" exactly
// one character, every other character itself without regard to case.
bool MatchesDosWildcard(std::string_view pattern, std::string_view name);
