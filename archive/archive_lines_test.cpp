#include "archive/archive_lines.h"

#include <gtest/gtest.h>
#include <string>

namespace talvo::archive {
namespace {

TEST(ArchiveLines, ReadMarkersOnTheWayInAndOut) {
  const std::string longText(140, 'x');
  const struct {
    std::string line;
    std::string archived;
    std::string exported;
  } cases[] = {
      {"[READ]", "[READ] [ARCHIVED]", ""},
      {"FLASH MESSAGE FOR --> ANN  [READ] ", "FLASH MESSAGE FOR --> ANN  [READ]  [ARCHIVED]",
       "FLASH MESSAGE FOR --> ANN  "},
      {"no marker", "no marker", "no marker"},
      {"", "", ""},
      {"[read] is not the marker", "[read] is not the marker", "[read] is not the marker"},
      // Longer than 128 characters with the mark: kept whole both ways.
      {longText + "[READ]", longText + "[READ] [ARCHIVED]", longText},
      {longText, longText, longText},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ArchivedLine(c.line), c.archived) << c.line;
    EXPECT_EQ(ExportedLine(c.archived), c.exported) << c.archived;
  }
}

}  // namespace
}  // namespace talvo::archive
