#include "check/batch_module.h"

#include <gtest/gtest.h>

namespace zorb {

namespace {

TEST(BatchModuleTest, TheLastCommandThatSetsTheErrorlevelDecides) {
  const struct {
    std::vector<std::string> lines;
    bool zero;
  } cases[] = {
      {{"@echo off", "game.exe %1", "exit /b 0"}, true},
      {{"game.exe %1", "  EXIT  /B  0  ", "", "rem done", ":end"}, true},
      {{"game.exe %1", "exit /b 0", "echo.", "cls>nul", "goto :eof"}, true},
      {{"game.exe %1", "exit /b 0", ":: a comment", "exit /b"}, true},
      {{"@echo off", "game.exe %1"}, false},  // the program's own code
      {{"game.exe %1", "exit /b 1"}, false},
      {{"game.exe %1", "exit 0"}, false},     // ends the loop's interpreter too
      {{"game.exe %1", "echo back"}, false},  // ECHO leaves the program's code
      {{"rem nothing", ""}, false},
      {{}, false},
      {{"game.exe %1", "ver >nul"}, false},  // wine's cmd leaves the code as it was
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& line : c.lines) shown += line + " | ";
    EXPECT_EQ(EndsWithErrorlevelZero(c.lines), c.zero) << shown;
  }
}

}  // namespace

}  // namespace zorb
