#pragma once
// What every fuzz target shares: a check that stops the run with the failed
// condition named (libFuzzer then keeps the input as a finding), and a
// private scratch directory for the readers that go through real files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Stops the run (SIGABRT) naming the condition and its place.
[[noreturn]] void FuzzFail(const char* condition, const char* file, int line);

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : FuzzFail(#condition, __FILE__, __LINE__))

// The input as a text of bytes.
std::string FuzzText(const uint8_t* data, size_t size);

// A directory of this process only, ending in "/", made on first use (in
// /dev/shm when there is one, so that file round trips stay in memory) and
// removed when the process ends.
const std::string& FuzzScratchDir();

// Writes the file plainly (no atomic replace): the input a reader is given.
void WriteFuzzFile(const std::string& path, const std::string& bytes);

// The lines of `bytes` as a DOS text reader must see them, by a model that
// shares no code with ZORB's: UTF-8 byte-order marks at the start dropped,
// everything from the first Ctrl-Z on ignored, each CR LF, CR or LF ending a
// line, no empty line after a final line end.
std::vector<std::string> ModelTextLines(const std::string& bytes);

// The lines joined as ZORB writes text: each followed by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);
