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
    std::string archived;
    AppendArchivedLine(archived, c.line);
    EXPECT_EQ(archived, c.archived + "\r\n") << c.line;
    EXPECT_EQ(ExportedLine(c.archived), c.exported) << c.archived;
  }
}

// A whole slot becomes its lines, each marked and ended with CR LF, whatever
// its line ends: the plain CR LF slots of the library and every other kind
// alike.
TEST(ArchiveLines, AWholeSlotIsItsLinesMarked) {
  const std::string longest(32767, 'w');
  const struct {
    const char* what;
    std::string slot;
    std::string archived;
    bool read;
  } cases[] = {
      {"CR LF lines", "FLASH  [READ] \r\nText\r\n\r\n", "FLASH  [READ]  [ARCHIVED]\r\nText\r\n\r\n",
       true},
      {"two marks in a line, marks in two", "[READ][READ]\r\nx\r\n[READ]\r\n",
       "[READ][READ] [ARCHIVED]\r\nx\r\n[READ] [ARCHIVED]\r\n", true},
      {"unread", "FLASH\r\n[read]\r\n", "FLASH\r\n[read]\r\n", false},
      {"empty", "", "", false},
      {"lone LF", "[READ]\nLF end\n", "[READ] [ARCHIVED]\r\nLF end\r\n", true},
      {"no line end at the end", "A\r\n[READ]", "A\r\n[READ] [ARCHIVED]\r\n", true},
      {"lone CR is a byte", "A\rB [READ]\r\nC\r\r\n", "A\rB [READ] [ARCHIVED]\r\nC\r\r\n", true},
      {"Ctrl-Z ends it", "A\r\n\x1a[READ]\r\n", "A\r\n", false},
      {"longest line kept", longest + "[READ]\r\n", longest + "\r\n", false},
      {"line at the limit", longest + "\r\n[READ]\r\n", longest + "\r\n[READ] [ARCHIVED]\r\n", true},
  };
  for (const auto& c : cases) {
    const ArchivedText archived = ArchivedTextOf(c.slot);
    EXPECT_EQ(archived.text, c.archived) << c.what;
    EXPECT_EQ(archived.read, c.read) << c.what;
  }
}

}  // namespace
}  // namespace talvo::archive
