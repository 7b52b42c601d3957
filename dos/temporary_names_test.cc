/*
 * Checks that names are built as expected, that a built name gives its process id back, and that
 * near misses give none. Most rows of the table change one thing in a valid name.
 */
#include "dos/temporary_names.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(TemporaryNamesTest, NameOfARewriteCarriesTargetProcessAndAttempt) {
  EXPECT_EQ(TemporaryName("3RDPARTY.DAT", 4711, 0), ".3RDPARTY.DAT.4711.0.tmp");
  // The target itself ends in a number, which must not be mistaken for the process id.
  EXPECT_EQ(TemporaryName("info.3", 1, 99), ".info.3.1.99.tmp");
  EXPECT_EQ(TemporaryNameProcess(TemporaryName("zorb.cfg", 123456, 7)), 123456);
}

TEST(TemporaryNamesTest, OnlyTheExactFormIsZorbsOwn) {
  // The second row holds the largest process id and attempt accepted; 2147483648 and 100 are
  // refused. In .4711.0.tmp the 0 is taken as the attempt, which leaves 4711 with no dot before it
  // and so no target.
  struct Case {
    const char* name;
    std::optional<long> pid;
  } cases[] = {
      {".3RDPARTY.DAT.4711.0.tmp", 4711},
      {".a.2147483647.99.tmp", 2147483647},
      {"..5.0.tmp", std::nullopt},                  // no target name
      {"3RDPARTY.DAT.4711.0.tmp", std::nullopt},    // not hidden
      {".3RDPARTY.DAT.4711.0.TMP", std::nullopt},   // another case than ZORB writes
      {".3RDPARTY.DAT.4711.0.tmp~", std::nullopt},  // an editor's copy
      {".3RDPARTY.DAT.04711.0.tmp", std::nullopt},  // leading zero
      {".3RDPARTY.DAT.4711.00.tmp", std::nullopt},
      {".3RDPARTY.DAT.0.0.tmp", std::nullopt},  // no process 0
      {".3RDPARTY.DAT.4711.100.tmp", std::nullopt},
      {".3RDPARTY.DAT.2147483648.0.tmp", std::nullopt},
      {".3RDPARTY.DAT.47x1.0.tmp", std::nullopt},
      {".3RDPARTY.DAT.-4711.0.tmp", std::nullopt},
      {".3RDPARTY.DAT.4711.tmp", std::nullopt},  // no attempt
      {".4711.0.tmp", std::nullopt},
      {".notes.tmp", std::nullopt},
      {".tmp", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TemporaryNameProcess(c.name), c.pid) << c.name;
}

}  // namespace

}  // namespace zorb
