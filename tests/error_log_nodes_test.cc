// Door runs of many nodes ending at the same moment in one directory: every
// ERROR.LOG entry arrives whole, none interleaved with another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "termination/exit_texts.h"
#include "tests/support/child_process.h"
#include "tests/support/paths.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace zorb {

namespace {

TEST(ErrorLogNodesTest, EntriesOfNodesEndingTogetherNeverInterleave) {
  TempDir dir;
  const int kNodes = 24;
  std::string probe = ToolPath("term_probe");
  std::vector<int> children;
  for (int node = 0; node < kNodes; ++node) {
    // Each node its own failure code, so that its lines can be told apart.
    children.push_back(
        StartChild({probe, "fail", std::to_string(2 + node)}, {.workDir = dir.path}));
  }
  for (int node = 0; node < kNodes; ++node) {
    // Each ends by itself with its failure's exit code.
    EXPECT_EQ(WaitChild(children[node], kWaitMs), 2 + node);
  }
  // The log is the nodes' entries one after the other, each whole: its date
  // line, the six lines of its own failure, the dashes.
  std::string log = dir.Read("ERROR.LOG");
  std::set<int> codes;
  size_t at = 0;
  while (at < log.size()) {
    size_t dateEnd = log.find("\r\n", at);
    ASSERT_EQ(log.compare(at, 7, "Date : "), 0) << log.substr(at);
    size_t codeAt = log.find("Exitcode = ", dateEnd);
    ASSERT_NE(codeAt, std::string::npos);
    int code = std::atoi(log.c_str() + codeAt + 11);
    std::string entry = "Run-time error occurred\r\nExitcode = " + std::to_string(code) + "\r\n" +
                        FailureText(code) +
                        "\r\nAddress of error:\r\n  Segment: 000A\r\n  Offset:  00FF\r\n" +
                        std::string(48, '-') + "\r\n";
    ASSERT_EQ(log.compare(dateEnd + 2, entry.size(), entry), 0) << log.substr(at);
    codes.insert(code);
    at = dateEnd + 2 + entry.size();
  }
  EXPECT_EQ(codes.size(), static_cast<size_t>(kNodes));
}

}  // namespace

}  // namespace zorb
