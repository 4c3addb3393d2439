// The run as a whole: the control file, time windows, DOS= and IMPORT lines,
// and the tidying of the flow files at the end.
#include <gtest/gtest.h>

#include "route/testing/routing_fixture.h"

namespace talvo::route {
namespace {

using test::CrLfLines;

class MailRoutingTest : public test::RoutingTest {};

// A file system on which the files found by a search are gone before they
// are used, as when the mailer takes them in between.
class VanishingFileSystem : public FaultyFileSystem {
 public:
  using FaultyFileSystem::FaultyFileSystem;
  std::vector<FoundEntry> Search(std::string_view pattern, SearchKind kind) override {
    std::vector<FoundEntry> found = FaultyFileSystem::Search(pattern, kind);
    if (pattern.ends_with(".FLO")) return found;
    const std::string dir(pattern.substr(0, pattern.rfind('\\') + 1));
    for (const FoundEntry& entry : found) Delete(dir + entry.name);
    return found;
  }
};

TEST_F(MailRoutingTest, FilesGoneSinceTheSearchArePassedOver) {
  WriteFile(Inbound("777.FLS"), CrLfLines({"A"}));
  WriteFile(Kivran("123.FLS"), CrLfLines({"M123"}));
  WriteFile(Kivran("123.FLO"), CrLfLines({"C:\\KIVRAN\\123.FLS"}));
  Control({"IMPORT *", "MARKHOLD ALL"});
  VanishingFileSystem vanishing(nodeFs);
  Host vanishingHost = fake.HostOn(vanishing);
  ASSERT_EQ(Run(vanishingHost), 0) << Screen();
  EXPECT_FALSE(FileExists(Inbound("12345.FLS")));
  EXPECT_FALSE(FileExists(Kivran("123.HLO")));
  EXPECT_EQ(ReadFile(Kivran("123.FLO")), CrLfLines({"C:\\KIVRAN\\123.FLS"}));
  EXPECT_EQ(Progress(),
            "Import  : C:\\INBOUND\\777.FLS\r\n"
            "\rMarkHold: C:\\KIVRAN\\*.FLS\r\n"
            "        : C:\\KIVRAN\\123.FLS -> C:\\KIVRAN\\123.HLO\r\n"
            "\rChecking: C:\\KIVRAN\\123.FLO\r");
}

TEST_F(MailRoutingTest, WithoutControlFileTheRunIsAborted) {
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Progress(), "\r\nUnable to open TALVORTE.CTL.  Aborting.\r\n");
}

TEST_F(MailRoutingTest, TheCfgFileComesBeforeTheCtlFile) {
  WriteFile("TALVORTE.CFG", CrLfLines({"DOS=FROM CFG"}));
  Control({"DOS=FROM CTL"});
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(fake_.commands.commands(), (std::vector<std::string>{"FROM CFG"}));
}

TEST_F(MailRoutingTest, EqualAreasStopTheRunBeforeAnyWork) {
  WriteFile("KIVRAN.CFG", CrLfLines({"NET 12", "NODE 345", "FLASHAREA C:\\KIVRAN", "INBOUND C:\\KIVRAN\\"}));
  Control({"DOS=NEVER"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Progress(), "\r\nTALVO Area and Inbound Area CANNOT be the same!\r\n\r\n");
  EXPECT_TRUE(fake_.commands.commands().empty());
}

TEST_F(MailRoutingTest, CommandsAreUpperCasedAndOtherLinesIgnored) {
  const std::string overLong = "DOS=" + std::string(124, 'a') + "TAIL";
  WriteFile("TALVORTE.CTL", CrLfLines({"", "dos=copy a b", "; ROUTE 1", "UNKNOWN LINE", "DOS =X",
                                       "TIMESLOT", "   ", overLong, "DOS=LAST"}));
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(fake_.commands.commands(),
            (std::vector<std::string>{"COPY A B", std::string(124, 'A'), "LAST"}));
  EXPECT_EQ(Progress(), "");
}

struct HourCase {
  int hour;
  int minute;
  std::vector<std::string> commands;
};

class TimeSlotHours : public test::RoutingTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(TimeSlotHours, CommandsRunOnlyInsideTheirWindow) {
  SetHour(GetParam().hour, GetParam().minute);
  Control({"DOS=ANY HOUR", "TIMESLOT 08-17", "DOS=DAY", "TIMESLOT 22-06", "DOS=NIGHT",
           "TIMESLOT 18-23", "DOS=EVENING", "TIMESLOT 00-24", "DOS=ALWAYS"});
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(fake_.commands.commands(), GetParam().commands);
  EXPECT_EQ(Progress(), "Error   : Invalid TIMESLOT expression!\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Hours, TimeSlotHours,
    ::testing::Values(HourCase{7, 59, {"ANY HOUR", "ALWAYS"}},
                      HourCase{8, 0, {"ANY HOUR", "DAY", "ALWAYS"}},
                      HourCase{17, 30, {"ANY HOUR", "DAY", "ALWAYS"}},
                      HourCase{18, 0, {"ANY HOUR", "EVENING", "ALWAYS"}},
                      HourCase{23, 0, {"ANY HOUR", "EVENING", "ALWAYS"}},
                      HourCase{2, 0, {"ANY HOUR", "ALWAYS"}}));

TEST_F(MailRoutingTest, ATimeslotLineNeverRunsACommand) {
  Control({"TIMESLOT DOS=X"});
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(fake_.commands.commands().empty());
}

TEST_F(MailRoutingTest, ImportAddsForeignMessagesToTheOwnFileAndKeepsThem) {
  WriteFile(Inbound("12345.FLS"), CrLfLines({"OWN"}));
  WriteFile(Inbound("777.FLS"), CrLfLines({"A"}));
  WriteFile(Inbound("888.fls"), CrLfLines({"B"}));
  WriteFile(Inbound("999.TXT"), CrLfLines({"C"}));
  Control({"IMPORT *.ANY ", "IMPORT 777"});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_EQ(ReadFile(Inbound("12345.FLS")),
            CrLfLines({"OWN", "[END]", "A", "[END]", "B", "[END]", "A"}));
  EXPECT_EQ(ReadFile(Inbound("777.FLS")), CrLfLines({"A"}));
  EXPECT_EQ(ReadFile(Inbound("888.fls")), CrLfLines({"B"}));
  EXPECT_EQ(Progress(),
            "Import  : C:\\INBOUND\\777.FLS\r\n"
            "Import  : C:\\INBOUND\\888.fls\r\n"
            "Import  : C:\\INBOUND\\777.FLS\r\n");
}

TEST_F(MailRoutingTest, ImportIntoAnOwnFileThatCannotBeMadeIsFatal) {
  WriteFile(Inbound("777.FLS"), CrLfLines({"A"}));
  faulty_.MakeNotWritable(Inbound("12345.FLS"));
  Control({"IMPORT *"});
  EXPECT_EQ(RunFaulty(), 1);
  EXPECT_EQ(Progress(),
            "Import  : C:\\INBOUND\\777.FLS\r\n\r\nUnable to Create: C:\\INBOUND\\12345.FLS\r\n\r\n");
}

TEST_F(MailRoutingTest, FlowFilesLoseRepeatsAndEmptyLinesButNoOtherLine) {
  WriteFile(Kivran("1.FLO"), CrLfLines({"A", "B", "A", "", "B"}));
  std::vector<std::string> many;
  for (int i = 1; i <= 60; ++i) many.push_back("C:\\FILES\\F" + std::to_string(i) + ".ZIP");
  WriteFile(Kivran("2.FLO"), CrLfLines(many));
  WriteFile(Kivran("3.FLO"), "X\nY\n\x1a");
  Control({});
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile(Kivran("1.FLO")), CrLfLines({"A", "B"}));
  EXPECT_EQ(ReadFile(Kivran("2.FLO")), CrLfLines(many));
  EXPECT_EQ(ReadFile(Kivran("3.FLO")), CrLfLines({"X", "Y"}));
  EXPECT_EQ(Progress(),
            "\rChecking: C:\\KIVRAN\\1.FLO\r\rChecking: C:\\KIVRAN\\2.FLO\r"
            "\rChecking: C:\\KIVRAN\\3.FLO\r");
}

TEST_F(MailRoutingTest, AFlowFileThatCannotBeWrittenAgainIsFatalAndKept) {
  WriteFile(Kivran("1.FLO"), CrLfLines({"A", "A"}));
  faulty_.SetCommitsFail(true);
  Control({});
  EXPECT_EQ(RunFaulty(), 1);
  EXPECT_EQ(ReadFile(Kivran("1.FLO")), CrLfLines({"A", "A"}));
  EXPECT_EQ(Progress(), "\rChecking: C:\\KIVRAN\\1.FLO\r\r\nCannot Open: C:\\KIVRAN\\1.FLO\r\n\r\n");
}

}  // namespace
}  // namespace talvo::route
