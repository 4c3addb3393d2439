#include "editor/file_kind.h"

#include <gtest/gtest.h>

namespace talvo::editor {
namespace {

TEST(FileKindTest, TheNameTellsTheKind) {
  struct Case {
    const char* name;
    bool message, plain, headersAsRead;
    int firstEditable;
    bool asksToAppend;
  } cases[] = {
      {"FLASH.TXT", true, false, true, 0, true},
      {"c:\\kivran\\flash.txt", true, false, true, 0, true},
      {"KIVRAN.001", true, false, false, 10, false},
      {"12345.FLS", true, false, false, 10, false},
      {"12345.hlo", true, false, false, 10, false},
      {"MAIL.BAD", true, false, false, 10, false},
      {"KIVRAN.RAW", false, true, false, 0, false},
      {"TALVO.RAW", false, true, false, 0, false},
      {"SYS.TXT", false, true, false, 0, true},
      {"NOTE.TXT", false, false, false, 0, true},
      {"", true, false, false, 0, true},
  };
  for (const Case& c : cases) {
    const FileKind kind = KindOfFile(c.name);
    EXPECT_EQ(kind.messageFile, c.message) << c.name;
    EXPECT_EQ(kind.plainFile, c.plain) << c.name;
    EXPECT_EQ(kind.headerLinesAsRead, c.headersAsRead) << c.name;
    EXPECT_EQ(kind.firstEditableLine, c.firstEditable) << c.name;
    EXPECT_EQ(kind.asksToAppend, c.asksToAppend) << c.name;
  }
}

}  // namespace
}  // namespace talvo::editor
