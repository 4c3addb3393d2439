#include <gtest/gtest.h>

#include <string>

#include "modem/modem_selection.h"
#include "modem/program.h"
#include "platform/exit.h"
#include "platform/testing/fake_host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo::modem {
namespace {

using test::CrLfLines;
using test::ReadFile;
using test::WriteFile;

TEST(SelectionOfAnswerTest, EmptyTextAndNumbersGiveTheirSelections) {
  struct Case {
    const char* answer;
    int selection;
    bool valid;
  };
  const Case cases[] = {
      {"", -1, true},
      {"0", 0, true},
      {"-1", -1, true},
      {"ABC", 0, true},
      {"47", 47, true},
      {" 7", 7, true},
      {"50", 50, true},
      {"7 ", 0, true},
      {"0047", 47, true},
      {"51", 51, false},
      {"-2", -2, false},
      {"99999", 32767, false},
      {"-99999", -32768, false},
      {"12345678901234567890", 32767, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectionOfAnswer(c.answer), c.selection) << c.answer;
    EXPECT_EQ(IsValidSelection(SelectionOfAnswer(c.answer)), c.valid) << c.answer;
  }
}

class ModemSelectionTest : public test::NodeTest {
 protected:
  const std::string source_ = CrLfLines({"SYSTEM TEST", "MODEMINIT ATZ"});
  void SetUp() override {
    WriteFile("KIVRAN.RAW", source_);
    h_.commands.SetProgram("TALVOSET", "/opt/talvo bin/TALVOSET");
  }
  int Run(Host* on = nullptr) {
    return RunProgram([&] { return modem::Run(on ? *on : host, {}); });
  }
  FakeHost& h_ = fake;
};

TEST_F(ModemSelectionTest, MenuShowsThreeEntriesToARowInTheirColours) {
  VirtualConsole menu;
  h_.console.WhenKeysRunOut([&](VirtualConsole& c) {
    menu = c;
    c.PushLine("");
  });
  EXPECT_EQ(Run(), 0);
  const VirtualConsole& c = menu;
  ExpectCells(c, 1, 1, "                TALVO V.E.L.D.O. Modem Selection Utility", colour::White);
  EXPECT_EQ(c.RowTrimmed(2), "");
  const std::string names[] = {"Anchor 2400E   ", "Anchor 96E4    ", "ATI 2400/ETC NC"};
  for (int i = 0; i < 3; ++i) {
    const int column = 1 + 26 * i;
    ExpectCells(c, 3, column, " " + std::to_string(i + 1) + ": ", colour::White);
    ExpectCells(c, 3, column + 4, names[i], colour::Cyan);
    ExpectCells(c, 3, column + 19, "       ", colour::LightGrey);
  }
  ExpectCells(c, 17, 53, "45: ", colour::White);
  ExpectCells(c, 17, 57, std::string(15, ' '), colour::Cyan);
  ExpectCells(c, 18, 1, "46: ", colour::White);
  ExpectCells(c, 18, 5, "Hayes Type 1200", colour::Yellow);
  ExpectCells(c, 18, 57, "Hayes Type 9600", colour::Yellow);
  ExpectCells(c, 19, 1, "49: ", colour::White);
  ExpectCells(c, 19, 27, "50: ", colour::White);
  ExpectCells(c, 19, 31, "TALVO Default  ", colour::Yellow);
  ExpectCells(c, 19, 46, "       ", colour::LightGrey);
  EXPECT_EQ(c.RowTrimmed(19), "49:" + std::string(23, ' ') + "50: TALVO Default");
  EXPECT_EQ(c.RowTrimmed(20), "");
  ExpectCells(c, 21, 1, "Please enter the number which corresponds to the modem you are using with",
              colour::White);
  ExpectCells(
      c, 22, 1,
      "TALVO.   If you do not see the modem you are using,  just press [\x11\xC4\xC4\xD9] on",
      colour::White);
  ExpectCells(c, 23, 1, "your keyboard or select the closest model.", colour::White);
  ExpectCells(c, 23, 43, "   What is your selection: ", colour::LightRed);
  EXPECT_EQ(c.WhereY(), 23);
  EXPECT_EQ(c.WhereX(), 70);
  EXPECT_EQ(c.Foreground(), colour::LightGrey);
}

TEST_F(ModemSelectionTest, AnAnswerOutOfRangeShowsTheMenuAgain) {
  h_.console.PushLine("51");
  h_.console.PushLine("-5");
  h_.console.PushLine("47");
  EXPECT_EQ(Run(), 0);
  const std::string& t = h_.console.Transcript();
  int banners = 0;
  for (std::size_t at = t.find("Modem Selection Utility"); at != std::string::npos;
       at = t.find("Modem Selection Utility", at + 1))
    ++banners;
  EXPECT_EQ(banners, 3);
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), CrLfLines({"SYSTEM TEST", ";Modem in Use: Hayes Type 2400",
                                               "MODEMINIT E0Q0V1X4&C1S7=30S0=0"}));
  EXPECT_EQ(h_.console.RowTrimmed(3), "You have selected modem configuration: Hayes Type 2400");
  EXPECT_EQ(h_.console.RowTrimmed(5), "");
  EXPECT_EQ(h_.commands.commands(), std::vector<std::string>{"/opt/talvo bin/TALVOSET"});
}

TEST_F(ModemSelectionTest, TheDefaultAndABlankEntryAreConfirmed) {
  h_.console.PushLine("abc");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(h_.console.RowTrimmed(1), "");
  EXPECT_EQ(h_.console.RowTrimmed(2), "");
  EXPECT_EQ(h_.console.RowTrimmed(3), "You have selected the default TALVO modem configuration.");
  EXPECT_EQ(h_.console.RowTrimmed(4), "");
  // "Processing..." was taken back once the file was written.
  EXPECT_EQ(h_.console.RowTrimmed(5), "");
  EXPECT_NE(h_.console.Transcript().find("\r\nProcessing...\r"), std::string::npos);
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), CrLfLines({"SYSTEM TEST"}));

  h_.console.PushLine("42");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(h_.console.RowText(3).substr(0, 54),
            "You have selected modem configuration: " + std::string(15, ' '));
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), CrLfLines({"SYSTEM TEST"}));
}

TEST_F(ModemSelectionTest, TalvosetIsQuotedForTheShellOnly) {
  h_.commands.SetUsesComspec(false);
  h_.console.PushLine("");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(h_.commands.commands(),
            std::vector<std::string>{ShellQuote("/opt/talvo bin/TALVOSET")});
}

TEST_F(ModemSelectionTest, MissingFilesEndTheProgramWithNothingChanged) {
  RecordingCommandRunner noSetup;
  Host withoutSetup{nodeFs, h_.console, h_.clock, h_.env, noSetup};
  EXPECT_EQ(Run(&withoutSetup), 0);
  EXPECT_EQ(h_.console.RowTrimmed(3), "Sorry, TALVOSET.EXE is not located in this directory.");
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), source_);

  RemoveFile("KIVRAN.RAW");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(h_.console.RowTrimmed(3), "Sorry, KIVRAN.RAW is not located in this directory.");
  EXPECT_TRUE(h_.commands.commands().empty());
  EXPECT_TRUE(ListDirectory().empty());
}

TEST_F(ModemSelectionTest, AFailedWriteIsReportedAndTalvosetNotRun) {
  FaultyFileSystem faulty(nodeFs);
  faulty.MakeNotWritable("KIVRAN.TMP");
  Host broken = fake.HostOn(faulty);
  h_.console.PushLine("47");
  EXPECT_EQ(Run(&broken), 1);
  EXPECT_EQ(h_.console.RowTrimmed(5), "Unable to write KIVRAN.TMP. KIVRAN.RAW was not changed.");
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), source_);
  EXPECT_TRUE(h_.commands.commands().empty());

  faulty.MakeWritable("KIVRAN.TMP");
  faulty.MakeNotWritable("KIVRAN.RAW");
  h_.console.PushLine("47");
  EXPECT_EQ(Run(&broken), 1);
  EXPECT_EQ(h_.console.RowTrimmed(5), "KIVRAN.RAW is read-only. It was not changed.");
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), source_);
  EXPECT_EQ(ListDirectory(), std::vector<std::string>{"KIVRAN.RAW"});
}

}  // namespace
}  // namespace talvo::modem
