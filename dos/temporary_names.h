#pragma once
// The names of the temporary files an atomic rewrite writes beside its
// target: ".NAME.<pid>.<n>.tmp", hidden, naming the target, the writing
// process and the attempt. A run that is killed mid-write leaves one behind;
// the name alone tells a later run whose it was. OS-neutral.
#include <optional>
#include <string>

namespace zorb {

// How many names one rewrite tries (n from 0) before it gives up.
constexpr int kTemporaryAttempts = 100;

// The temporary name for a rewrite of `name` by process `pid`, attempt `n`.
std::string TemporaryName(const std::string& name, long pid, int attempt);

// The process id in a name that is exactly of ZORB's temporary form: a
// non-empty target name, a process id above 0 and an attempt below
// kTemporaryAttempts, both in decimal without leading zeros. Nothing for
// any other name, so that a sysop's look-alike file is never taken for one.
std::optional<long> TemporaryNameProcess(const std::string& name);

}  // namespace zorb
