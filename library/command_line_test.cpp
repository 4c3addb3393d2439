#include "library/command_line.h"

#include <gtest/gtest.h>

namespace talvo::library {
namespace {

TEST(ChooseMode, TestsTheLettersInTheirOrder) {
  struct Case {
    std::vector<std::string> args;
    LibraryMode mode;
    std::string name;
  };
  const Case cases[] = {
      {{}, LibraryMode::Usage, ""},
      {{"m"}, LibraryMode::Browse, ""},               // lower-case m browses without a name
      {{"M"}, LibraryMode::Usage, ""},                // upper-case M needs one
      {{"M", "NEWS"}, LibraryMode::Browse, "NEWS"},
      {{"m", "news"}, LibraryMode::Browse, "news"},
      {{"lm"}, LibraryMode::Browse, ""},              // m is tested before l
      {{"L"}, LibraryMode::File, ""},
      {{"l", "ignored"}, LibraryMode::File, ""},
      {{"LR", "NEWS"}, LibraryMode::File, ""},        // l is tested before r
      {{"r", "NEWS"}, LibraryMode::Retrieve, "NEWS"},
      {{"R", "NEWS"}, LibraryMode::Retrieve, "NEWS"},
      {{"r"}, LibraryMode::Usage, ""},                // retrieval needs a name
      {{"R"}, LibraryMode::Usage, ""},
      {{"r", ""}, LibraryMode::Usage, ""},
      {{"X", "NEWS"}, LibraryMode::Usage, ""},
      {{""}, LibraryMode::Usage, ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    const ModeChoice choice = ChooseMode(c.args);
    EXPECT_EQ(choice.Mode, c.mode);
    EXPECT_EQ(choice.LibraryName, c.name);
  }
}

}  // namespace
}  // namespace talvo::library
