/*
 * Joins directory and file name as they are, adding no separator, so the directory must already
 * end in one.
 */
#include "lists/lord_files.h"

#include "dos/upper_case.h"

namespace zorb {

namespace {

constexpr std::string_view kThirdParty = "3rdparty.dat";
constexpr std::string_view kPagePrefix = "3rdparty.da";

}  // namespace

std::string ThirdPartyFileName(const std::string& lordDir) {
  return lordDir + std::string(kThirdParty);
}

bool IsThirdPartyName(std::string_view name) {
  // This is a search within the name, so a full path matches too.
  return UpperCase(name).find(UpperCase(kThirdParty)) != std::string::npos;
}

std::string PageFileName(const std::string& lordDir, int page) {
  return PageFileName(lordDir, std::to_string(page));
}

std::string PageFileName(const std::string& lordDir, std::string_view page) {
  return lordDir + std::string(kPagePrefix) + std::string(page);
}

bool IsListFileName(std::string_view name) {
  if (name == kThirdParty) return true;
  // The exact length makes the last character the one right after the prefix: "3rdparty.da10"
  // fails here, before its digits are looked at.
  return name.size() == kPagePrefix.size() + 1 &&
         name.substr(0, kPagePrefix.size()) == kPagePrefix && name.back() >= '1' &&
         name.back() <= '9';
}

std::string LoopBatchFileName(const std::string& lordDir, int page) {
  return lordDir + "zorb" + std::to_string(page) + ".bat";
}

}  // namespace zorb
