#include "archive/line_colour.h"

#include <gtest/gtest.h>

namespace talvo::archive {
namespace {

TEST(ArchiveLineColour, LaterRulesWin) {
  const struct {
    const char* line;
    int colour;
  } cases[] = {
      {"Plain text", 3},
      {"", 3},
      {"> quoted", 2},
      {"FLASH MESSAGE FOR --> ANN", 14},
      {"> FLASH MESSAGE quoted", 14},
      {"To  : Ann", 14},
      {"From: Tom at 12/400", 14},
      {"Date: Mar 04, 1991", 14},
      {"Subj: TIDES", 14},
      {"from: lower case", 3},
      {"--* From: Tom", 7},
      {"  * Pellion 1.45", 7},
      {">>* quoted star", 7},
      {"Su*j: star third", 7},
      {"--", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(ArchiveLineColour(c.line), c.colour) << c.line;
}

}  // namespace
}  // namespace talvo::archive
