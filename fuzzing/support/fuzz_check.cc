/*
 * Turns a fuzz input into text, writes it to a scratch file and models the lines a reader should
 * find in it. The file helpers report their own failures through FuzzFail, so a broken setup
 * aborts like a failed check. One scratch directory serves every input of the process.
 */
#include "fuzzing/support/fuzz_check.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

void FuzzFail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "FUZZ CHECK FAILED: %s at %s:%d\n", condition, file, line);
  std::fflush(stderr);
  abort();
}

std::string FuzzText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

namespace {

struct ScratchDir {
  std::string path;
  ScratchDir() {
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/fuzz-case-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) FuzzFail("mkdtemp", __FILE__, __LINE__);
    path = std::string(buffer.data()) + "/";
  }
  ~ScratchDir() {
    // Taking an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& FuzzScratchDir() {
  static ScratchDir dir;
  return dir.path;
}

void WriteFuzzFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) FuzzFail("fopen", __FILE__, __LINE__);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    FuzzFail("fwrite", __FILE__, __LINE__);
  }
  std::fclose(file);
}

std::vector<std::string> ModelTextLines(const std::string& bytes) {
  std::string text = bytes;
  while (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  // Without a Ctrl-Z, find gives npos and substr keeps the whole text.
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      open = false;
    } else {
      line += text[i];
      open = true;
    }
  }
  // Only a last line without a line end is still open: "a\n\nb" gives "a", "" and "b", but "a\n"
  // just "a".
  if (open) lines.push_back(line);
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}
