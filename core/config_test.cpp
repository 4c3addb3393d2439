#include "core/config.h"

#include <gtest/gtest.h>

#include "core/scramble.h"
#include "core/text.h"

namespace talvo {
namespace {

ConfigSettings Apply(std::initializer_list<std::string> lines) {
  ConfigSettings s;
  for (const auto& line : lines) ApplyConfigLine(line, s, ConfigReaderBuild::Full);
  return s;
}

TEST(ConfigLine, MaxTriesRange) {
  struct Case {
    const char* line;
    int expected;
  } cases[] = {{"MAXTRIES 0", 100},    {"MAXTRIES 5000", 100}, {"MAXTRIES abc", 100},
               {"MAXTRIES 1000", 1000}, {"maxtries 7", 7},      {"MAXTRIES   12", 12},
               {"MAXTRIES 70000", 100}};
  for (const auto& c : cases) EXPECT_EQ(Apply({c.line}).MaxTries, c.expected) << c.line;
}

TEST(ConfigLine, IdleLimitInMinutes) {
  struct Case {
    const char* line;
    int expected;
  } cases[] = {{"IDLELIMIT 3", 3}, {"idlelimit 45", 45}, {"IDLELIMIT 0", 10},
               {"IDLELIMIT -4", 10}, {"IDLELIMIT soon", 10}, {"NOTIDLE", 10}};
  for (const auto& c : cases) EXPECT_EQ(Apply({c.line}).IdleLimitMinutes, c.expected) << c.line;
}

TEST(ConfigLine, ValuesAreUpperCaseExceptMessageLine) {
  const auto s = Apply({"sysop Anna Berg", "MESSAGELINE Hello from the Harbour", "editor  ed.exe"});
  EXPECT_EQ(s.SysopName, "ANNA BERG");
  EXPECT_EQ(s.MessageLine, "Hello from the Harbour");
  EXPECT_EQ(s.EditorCommand, " ED.EXE");  // the second blank belongs to the value
}

TEST(ConfigLine, AreasGetTheirBackslashRules) {
  EXPECT_EQ(Apply({"FLASHAREA C:\\TALVO"}).FlashArea, "C:\\TALVO\\");
  EXPECT_EQ(Apply({"FLASHAREA C:\\TALVO\\"}).FlashArea, "C:\\TALVO\\");
  EXPECT_EQ(Apply({"INBOUND C:\\IN\\"}).InboundArea, "C:\\IN");
  EXPECT_EQ(Apply({"INBOUND C:\\IN"}).InboundArea, "C:\\IN");
  // A final "/" ends a directory text too.
  EXPECT_EQ(Apply({"FLASHAREA /SRV/TALVO/"}).FlashArea, "/SRV/TALVO/");
  EXPECT_EQ(Apply({"INBOUND /SRV/IN/"}).InboundArea, "/SRV/IN");
}

TEST(ConfigLine, CommentsAndLeadingBlanksAreNotTaken) {
  const auto s = Apply({";NODE 1", "!NODE 2", " NODE 3", "NETWORK 9"});
  EXPECT_EQ(s.NodeText, "");
  EXPECT_EQ(s.NetText, "");
}

TEST(ConfigLine, LengthsAndLists) {
  ConfigSettings s;
  for (int i = 0; i < 26; ++i)
    ApplyConfigLine("INFILE FILE" + std::to_string(i), s, ConfigReaderBuild::Full);
  ASSERT_EQ(s.InputFiles.size(), 25u);
  EXPECT_EQ(s.InputFiles.back(), "FILE24");
  EXPECT_EQ(Apply({"NODE 1234567"}).NodeText, "123456");
  EXPECT_EQ(Apply({"SYSTEM ABCDEFGHIJKLMNOPQRSTUVWXYZ"}).SystemName, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(Apply({"DRIVE D:\\X"}).DriveSpec, "D:");
}

TEST(ConfigLine, SpeedGroupIsFoundAnywhereInTheLine) {
  EXPECT_EQ(Apply({"X MODEMINITSPEED SLOW"}).ModemInitSpeed, 350);
  EXPECT_EQ(Apply({"MODEMINITSPEED VERYSLOW"}).ModemInitSpeed, 450);
  EXPECT_EQ(Apply({"modeminitspeed veryfast"}).ModemInitSpeed, 100);
  EXPECT_EQ(Apply({"MODEMINITSPEED MEDIUM"}).ModemInitSpeed, 250);
  EXPECT_EQ(Apply({}).ModemInitSpeed, 400);
}

TEST(ConfigLine, LibraryCommandsOnlyInTheFullBuild) {
  ConfigSettings s;
  ApplyConfigLine("PRELIB BACKUP", s, ConfigReaderBuild::WithoutLibraryCommands);
  EXPECT_EQ(s.PreLibraryCommand, "");
  ApplyConfigLine("PRELIB BACKUP", s, ConfigReaderBuild::Full);
  EXPECT_EQ(s.PreLibraryCommand, "BACKUP");
}

TEST(ConfigLine, YooHooAndExitAfterFlags) {
  EXPECT_FALSE(Apply({"YOOHOOIN 5"}).YooHooInSet);
  EXPECT_TRUE(Apply({"YOOHOOIN 6"}).YooHooInSet);
  EXPECT_TRUE(Apply({"EXITAFTER x"}).ExitAfterSet);
  EXPECT_EQ(Apply({"FILEMAX -5"}).FileMax, 0);
  EXPECT_EQ(Apply({"PULSE"}).DialPrefix, "ATDP");
}

TEST(CentreSystemName, CentresShortNamesOnly) {
  EXPECT_EQ(CentreSystemName("HARBOUR"), std::string(7, ' ') + "HARBOUR" + std::string(6, ' '));
  EXPECT_EQ(CentreSystemName("ABCDEFGHIJKLMNOPQRS"), "ABCDEFGHIJKLMNOPQRS ");
  EXPECT_EQ(CentreSystemName("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(CentreSystemName("ABCDEFGHIJKLMNOPQR"), "  ABCDEFGHIJKLMNOPQR");
}

TEST(Scrambling, RoundTripsEveryCharacterItRaises) {
  std::string all;
  for (int c = 32; c <= 122; ++c) all += static_cast<char>(c);
  const std::string scrambled = ScrambleLine(all);
  for (char c : scrambled) EXPECT_GT(static_cast<unsigned char>(c), 'z');
  EXPECT_EQ(UnscrambleLine(scrambled), all);
}

TEST(Scrambling, KeepsCharactersAboveZThatScramblingCannotProduce) {
  // "~", "{", DEL and the code page 437 letters below the raised range.
  const std::string line = "ATZ~{|}\x7f\x80\x82\xa4";
  EXPECT_EQ(UnscrambleLine(ScrambleLine(line)), line);
  EXPECT_EQ(UnscrambleLine("PLAIN TEXT 123"), "PLAIN TEXT 123");
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

TEST(UpperCase, ChangesOnlyAToZAtEveryPosition) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  for (std::size_t offset = 0; offset < 9; ++offset) {
    const std::string text = all.substr(offset) + all.substr(0, offset);
    const std::string upper = UpperCase(text);
    ASSERT_EQ(upper.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      const unsigned char expected = (c >= 'a' && c <= 'z') ? c - 32 : c;
      ASSERT_EQ(static_cast<unsigned char>(upper[i]), expected) << "byte " << int(c);
    }
  }
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

TEST(ConfigLineHasKeyword, KnowsEveryTestOfTheTable) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"NODE 345", true},         {"node 345", true},          {"NOOD 345", false},
      {"NODE", false},            {"SYSOP=Jan", false},        {" NODE 345", false},
      {"; NODE 345", false},      {"TRACEROUTE", true},        {"X MODEMINITSPEED FAST", true},
      {"MESSAGELINE Hi", true},   {"PULSE", true},             {"IDLELIMIT 10", true},
      {"F9 text", true},          {"F10 text", false},         {"", false},
  };
  for (const auto& [line, known] : cases) EXPECT_EQ(ConfigLineHasKeyword(line), known) << line;
}

}  // namespace
}  // namespace talvo
