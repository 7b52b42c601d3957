// The last of the end-to-end tests: ctest runs it once every other is done
// (a fixture's cleanup, see CMakeLists.txt), so that no wine server or wine
// program of the tests' prefix is left running after them.
#include <gtest/gtest.h>

#include "tests/support/wine.h"

namespace zorb {

namespace {

TEST(WineServerEnd, TheTestsPrefixKeepsNoServer) {
  SKIP_WITHOUT_WINDOWS_BUILD();
  EndWineServer();
  // A second end finds no server left to end.
  EXPECT_NE(EndWineServer(), 0);
}

}  // namespace

}  // namespace zorb
