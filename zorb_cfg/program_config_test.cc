#include "zorb_cfg/program_config.h"

#include <gtest/gtest.h>

namespace zorb {

TEST(ProgramConfigTest, ParseProgramConfigTakesThreeLines) {
  ProgramConfig config = ParseProgramConfig({"/srv/lord/", "/srv/lord/START.BAT", "2", "extra"});
  EXPECT_EQ(config.lordDir, "/srv/lord/");
  EXPECT_EQ(config.lordBatchPath, "/srv/lord/START.BAT");
  EXPECT_EQ(config.openSlots, "2");
  EXPECT_EQ(ProgramConfigLines(config),
            (std::vector<std::string>{"/srv/lord/", "/srv/lord/START.BAT", "2"}));
}

TEST(ProgramConfigTest, ParseProgramConfigShortFile) {
  ProgramConfig config = ParseProgramConfig({std::string(300, 'a')});
  EXPECT_EQ(config.lordDir, std::string(255, 'a'));
  EXPECT_EQ(config.lordBatchPath, "");
  EXPECT_EQ(config.openSlots, "");
}

TEST(ProgramConfigTest, OpenSlotsFromLineTakesAWholeDecimalNumber) {
  struct Case {
    const char* line;
    int slots;
  } cases[] = {{"2", 2},   {"0", 2},  {"9", 2},  {"word", 2}, {"8", 8},   {"8 ", 2},
               {"  3", 3}, {"", 2},   {" ", 2},  {"1", 1},    {"259", 3}, {"256", 2},
               {"-3", 2},  {"3x", 2}, {"07", 7}, {"\t3", 2}};
  for (const Case& c : cases) EXPECT_EQ(OpenSlotsFromLine(c.line), c.slots) << c.line;
}

}  // namespace zorb
