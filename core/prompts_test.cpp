#include "core/prompts.h"

#include <gtest/gtest.h>

#include "platform/exit.h"
#include "platform/testing/virtual_console.h"

namespace talvo {
namespace {

TEST(NumberOfAnswerTest, WholeNumbersOnly) {
  struct Case {
    const char* answer;
    int number;
  };
  const Case cases[] = {
      {"", 0},         {"   ", 0},       {"12", 12},          {"  12", 12},
      {"12 ", 0},      {"1a", 0},        {"-7", -7},          {"+7", 7},
      {"-", 0},        {"0012", 12},     {"32767", 32767},    {"99999", 32767},
      {"-99999", -32768}, {"12345678901234567890", 32767}, {"0000000000000000000", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberOfAnswer(c.answer), c.number) << c.answer;
}

TEST(PromptsTest, QuestionInYellowAnswerInGrey) {
  VirtualConsole console;
  console.PushLine("abc");
  Ask(console, "Name: ");
  EXPECT_EQ(console.Foreground(), colour::LightGrey);
  EXPECT_EQ(ReadAnswerLine(console, 80), "abc");
  EXPECT_EQ(console.Cell(1, 1).foreground, colour::Yellow);
  EXPECT_EQ(console.Cell(7, 1).foreground, colour::LightGrey);
  EXPECT_EQ(console.WhereY(), 2);  // the Enter ended the line
  EXPECT_EQ(console.WhereX(), 1);
}

TEST(PromptsTest, AColourAfterTheQuestionCanBeKept) {
  VirtualConsole console;
  Ask(console, "Proceed (y/N) : ", QuestionColour);
  EXPECT_EQ(console.Foreground(), colour::Yellow);
}

TEST(PromptsTest, KeysAreUpperCasedAndExtendedKeysTakenWhole) {
  VirtualConsole console;
  console.PushKeys("q");
  console.PushExtended(72);  // Up: scan code 72 is "H"
  EXPECT_EQ(ReadAnswerKey(console), 'Q');
  EXPECT_EQ(ReadAnswerKey(console), 0);
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST(PromptsTest, AKeyFromASetPassesOverOthers) {
  VirtualConsole console;
  console.PushKeys("x");
  console.PushExtended(46);  // Alt-C: its scan code is not the letter
  console.PushKeys("1e");
  EXPECT_EQ(ReadKeyFrom(console, "CE"), 'E');
}

TEST(PromptsTest, YesNoFollowsItsDefault) {
  struct Case {
    const char* key;
    bool defaultYes;
    bool yes;
  };
  const Case cases[] = {{"y", true, true},  {"n", true, false},  {"x", true, true},
                        {"\r", true, true}, {"y", false, true},  {"Y", false, true},
                        {"n", false, false}, {"\r", false, false}, {"x", false, false}};
  for (const Case& c : cases) {
    VirtualConsole console;
    console.PushKeys(c.key);
    EXPECT_EQ(ReadYesNo(console, c.defaultYes), c.yes) << c.key << " " << c.defaultYes;
  }
}

TEST(PromptsTest, NumberAnswerWithItsEmptyValue) {
  VirtualConsole console;
  console.PushLine("");
  console.PushLine("42");
  console.PushLine("4x");
  EXPECT_EQ(ReadAnswerNumber(console, 20, -1), -1);
  EXPECT_EQ(ReadAnswerNumber(console, 20, -1), 42);
  EXPECT_EQ(ReadAnswerNumber(console, 20, -1), 0);
}

TEST(PromptsTest, WaitForEnterEndsWhenInputEnds) {
  VirtualConsole console;
  EXPECT_EQ(RunProgram([&] {
              WaitForEnter(console);
              return 0;
            }),
            1);
}

}  // namespace
}  // namespace talvo
