#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace zorb {

namespace fs = std::filesystem;

// A fresh name under the system's temp directory: created here, so two test
// runs at once never share one.
TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::ostringstream name;
    name << "igm-test-" << std::hex << (random() & 0xFFFFFFFFFFull);
    fs::path dir = fs::temp_directory_path() / name.str();
    if (fs::create_directory(dir)) {
      path = dir.generic_string() + "/";
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Read-only entries left by a test must not keep the directory alive.
  for (auto it = fs::recursive_directory_iterator(path, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (!it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) {
  std::string full = path + name;
  fs::create_directories(fs::path(full).parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + full);
  return full;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The last component must match exactly: on a case-blind file system the
// entry is there only when the directory lists it under this very name.
bool TempDir::Exists(const std::string& name) const {
  std::error_code error;
  fs::path full(path + name);
  fs::file_type type = fs::symlink_status(full, error).type();
  if (type == fs::file_type::not_found || type == fs::file_type::none) return false;
  for (auto it = fs::directory_iterator(full.parent_path(), error); it != fs::directory_iterator();
       it.increment(error)) {
    if (it->path().filename() == full.filename()) return true;
  }
  return false;
}

}  // namespace zorb
