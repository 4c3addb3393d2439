// TALVOCON on a temporary node: copies to the members, tag lines, the local
// copy stripped, and what a faulty control file or a failed write gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include "conference/conference_utility.h"
#include "conference/program.h"
#include "core/testing/idle_pipe.h"
#include "tests/support/node_fixture.h"

namespace talvo::conference {
namespace {

using test::CrLfLines;

constexpr std::string_view Banner = "\r\nTALVO V.E.L.D.O. Conference Utility - Version 1.40\r\n\r\n";

const std::vector<std::string> Body = {"FLASH MESSAGE FOR --> ALL", "From: Ann at 7/77", "Hello members"};

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

class ConferenceTest : public test::NodeTest {
 protected:
  ConferenceTest() { WriteNodeConfig(); }

  void Control(const std::vector<std::string>& lines) {
    WriteFile("TALVOCON.CTL", CrLfLines(lines));
  }
  int Run(Host& on) { return RunEntryOn(on, conference::Run, {}); }
  int Run() { return Run(host); }
  int RunFaulty() { return Run(faultyHost); }
  std::string Progress() const { return NodeTest::Progress(fake.console.Transcript(), Banner); }

  FakeHost& fake_ = fake;
  FaultyFileSystem& faulty_ = faultyFs;
};

TEST_F(ConferenceTest, WithoutControlFileTheRunIsAborted) {
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Progress(), "\r\nUnable to open TALVOCON.CTL  Aborting.\r\n");
}

TEST_F(ConferenceTest, MembersGetTaggedCopiesAndTheLocalCopyLosesItsTags) {
  WriteFile(Inbound("CONF.FLS"), CrLfLines(With(Body, {"[CON]777", "[con]888"})));
  WriteFile(Kivran("456.FLS"), CrLfLines({"OLDER MAIL"}));
  WriteFile(Kivran("456.FLO"), CrLfLines({"C:\\KIVRAN\\456.FLS"}));
  Control({"! the conferences of this node", "begin conference conf.fls",
           "; members", "ROUTE 777", "ROUTE 888.FLS", "ROUTE 0034.FLS", "ROUTE 456 ", "end conference",
           "ROUTE 999"});
  ASSERT_EQ(Run(), 0) << fake_.console.Transcript();

  const std::vector<std::string> copy = With(Body, {"[CON]777", "[con]888", "[CON]12345"});
  EXPECT_EQ(ReadFile(Kivran("0034.FLS")), CrLfLines(copy));
  EXPECT_EQ(ReadFile(Kivran("0034.FLO")), CrLfLines({"C:\\KIVRAN\\0034.FLS"}));
  EXPECT_EQ(ReadFile(Kivran("456.FLS")), CrLfLines(With({"OLDER MAIL", "[END]"}, copy)));
  EXPECT_EQ(ReadFile(Kivran("456.FLO")), CrLfLines({"C:\\KIVRAN\\456.FLS", "C:\\KIVRAN\\456.FLS"}));
  EXPECT_FALSE(FileExists(Kivran("777.FLS")));
  EXPECT_FALSE(FileExists(Kivran("999.FLS")));
  EXPECT_EQ(ReadFile(Inbound("CONF.FLS")), CrLfLines(Body));
  EXPECT_EQ(Progress(),
            "Checking conference mail: C:\\INBOUND\\CONF.FLS\r\n"
            "Already routed to: 777\r\n"
            "Already routed to: 888\r\n"
            "Routing to: C:\\KIVRAN\\0034.FLS\r\n"
            "Routing to: C:\\KIVRAN\\456.FLS\r\n");
}

TEST_F(ConferenceTest, TheOwnTagIsAddedOnlyWhenMissing) {
  WriteFile(Inbound("CONF.FLS"), CrLfLines(With(Body, {"[con]12345"})));
  Control({"BEGIN CONFERENCE CONF.FLS", "ROUTE 777", "END CONFERENCE"});
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile(Kivran("777.FLS")), CrLfLines(With(Body, {"[con]12345"})));
}

TEST_F(ConferenceTest, AnOwnTagOfMoreThanEightCharactersIsAlwaysAdded) {
  WriteFile("KIVRAN.CFG", CrLfLines({"NET 1234", "NODE 56789", "FLASHAREA C:\\KIVRAN\\",
                                     "INBOUND C:\\INBOUND\\"}));
  WriteFile(Inbound("CONF.FLS"), CrLfLines(With(Body, {"[CON]123456789"})));
  Control({"BEGIN CONFERENCE CONF.FLS", "ROUTE 777", "END CONFERENCE"});
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile(Kivran("777.FLS")), CrLfLines(With(Body, {"[CON]123456789", "[CON]123456789"})));
}

TEST_F(ConferenceTest, AMissingConferenceMessageSkipsItsBlockOnly) {
  WriteFile(Inbound("TWO.FLS"), CrLfLines(Body));
  Control({"BEGIN CONFERENCE ONE.FLS", "ROUTE 111", "END CONFERENCE", "BEGIN CONFERENCE TWO.FLS",
           "ROUTE 222", "END CONFERENCE"});
  ASSERT_EQ(Run(), 0);
  EXPECT_FALSE(FileExists(Kivran("111.FLS")));
  EXPECT_EQ(ReadFile(Kivran("222.FLS")), CrLfLines(With(Body, {"[CON]12345"})));
  EXPECT_EQ(Progress(),
            "Checking conference mail: C:\\INBOUND\\ONE.FLS\r"
            "Checking conference mail: C:\\INBOUND\\TWO.FLS\r\n"
            "Routing to: C:\\KIVRAN\\222.FLS\r\n");
}

// A link in the inbound area is no conference message: it could lead to the
// node's own files, which would then be sent to every member and rewritten.
TEST_F(ConferenceTest, ALinkInTheInboundAreaIsPassedOver) {
  WriteFile(Kivran("SECRET.TXT"), "REMOTEPASS X\r\n");
  ASSERT_EQ(::symlink(Kivran("SECRET.TXT").c_str(), Inbound("CONF.FLS").c_str()), 0);
  Control({"BEGIN CONFERENCE CONF.FLS", "ROUTE 111", "END CONFERENCE"});
  ASSERT_EQ(Run(), 0);
  EXPECT_FALSE(FileExists(Kivran("111.FLS")));
  EXPECT_EQ(ReadFile(Kivran("SECRET.TXT")), "REMOTEPASS X\r\n");
}

// Nor is a named pipe, which nobody writes: opening it would wait for ever.
TEST_F(ConferenceTest, ANamedPipeInTheInboundAreaIsPassedOver) {
  test::IdlePipe pipe(Inbound("CONF.FLS"));
  ASSERT_TRUE(pipe.Made());
  Control({"BEGIN CONFERENCE CONF.FLS", "ROUTE 111", "END CONFERENCE"});
  ASSERT_EQ(Run(), 0);
  EXPECT_FALSE(FileExists(Kivran("111.FLS")));
  EXPECT_FALSE(FileExists(Kivran("111.FLO")));
}

// A message of lines longer than any buffer reaches the member whole.
TEST_F(ConferenceTest, LongLinesReachTheMembersWhole) {
  const std::string longLine(3 * 64 * 1024 + 5, 'L');
  WriteFile(Inbound("CONF.FLS"), CrLfLines(With(Body, {longLine, "[CON]" + longLine})));
  Control({"BEGIN CONFERENCE CONF.FLS", "ROUTE 111", "END CONFERENCE"});
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(ReadFile(Kivran("111.FLS")) ==
              CrLfLines(With(Body, {longLine, "[CON]" + longLine, "[CON]12345"})));
  EXPECT_TRUE(ReadFile(Inbound("CONF.FLS")) == CrLfLines(With(Body, {longLine})));
}

struct UnclosedCase {
  const char* name;
  std::vector<std::string> control;
  const char* progress;
};

class UnclosedBlocks : public ConferenceTest, public ::testing::WithParamInterface<UnclosedCase> {};

TEST_P(UnclosedBlocks, EndTheRunAfterTheMembersReadSoFar) {
  WriteFile(Inbound("CONF.FLS"), CrLfLines(Body));
  Control(GetParam().control);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Progress(), GetParam().progress);
  EXPECT_FALSE(FileExists(Kivran("222.FLS")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnclosedBlocks,
    ::testing::Values(
        UnclosedCase{"AtTheEnd",
                     {"BEGIN CONFERENCE CONF.FLS", "ROUTE 111"},
                     "Checking conference mail: C:\\INBOUND\\CONF.FLS\r\n"
                     "Routing to: C:\\KIVRAN\\111.FLS\r\n"
                     "\r\nMissing END CONFERENCE line for: C:\\INBOUND\\CONF.FLS\r\n\r\n"},
        UnclosedCase{"BeforeTheNextBlock",
                     {"BEGIN CONFERENCE CONF.FLS", "ROUTE 111", "BEGIN CONFERENCE OTHER.FLS",
                      "ROUTE 222", "END CONFERENCE"},
                     "Checking conference mail: C:\\INBOUND\\CONF.FLS\r\n"
                     "Routing to: C:\\KIVRAN\\111.FLS\r\n"
                     "\r\nMissing END CONFERENCE line for: C:\\INBOUND\\CONF.FLS\r\n\r\n"},
        UnclosedCase{"OfAMissingMessage",
                     {"BEGIN CONFERENCE NONE.FLS", "ROUTE 111", "BEGIN CONFERENCE CONF.FLS",
                      "ROUTE 222", "END CONFERENCE"},
                     "Checking conference mail: C:\\INBOUND\\NONE.FLS\r"
                     "\r\nMissing END CONFERENCE line for: C:\\INBOUND\\NONE.FLS\r\n\r\n"}),
    [](const ::testing::TestParamInfo<UnclosedCase>& param) { return std::string(param.param.name); });

TEST_F(ConferenceTest, ThousandsOfTagLinesKeepTheLatestThousandInMind) {
  std::vector<std::string> lines = Body;
  for (int i = 1; i <= 3000; ++i) lines.push_back("[CON]" + std::to_string(i));
  WriteFile(Inbound("CONF.FLS"), CrLfLines(lines));
  Control({"BEGIN CONFERENCE CONF.FLS", "ROUTE 2500", "ROUTE 5", "END CONFERENCE"});
  ASSERT_EQ(Run(), 0);
  EXPECT_FALSE(FileExists(Kivran("2500.FLS")));
  // Tag 5 was overwritten by a later one: the member is served again.
  lines.push_back("[CON]12345");
  EXPECT_EQ(ReadFile(Kivran("5.FLS")), CrLfLines(lines));
  EXPECT_EQ(ReadFile(Inbound("CONF.FLS")), CrLfLines(Body));
}

TEST_F(ConferenceTest, InvalidMemberNamesAreReported) {
  WriteFile(Inbound("CONF.FLS"), CrLfLines(Body));
  Control({"BEGIN CONFERENCE CONF.FLS", "ROUTE ", "ROUTE 12/34", "ROUTE ..\\X", "ROUTE 123456789",
           "ROUTE 12.HLO", "ROUTE 777", "END CONFERENCE"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Progress(),
            "Checking conference mail: C:\\INBOUND\\CONF.FLS\r\n"
            "Invalid member name: \r\n"
            "Invalid member name: 12/34\r\n"
            "Invalid member name: ..\\X\r\n"
            "Invalid member name: 123456789\r\n"
            "Invalid member name: 12.HLO\r\n"
            "Routing to: C:\\KIVRAN\\777.FLS\r\n");
  EXPECT_EQ(test::ListDirectory(Kivran("")),
            (std::vector<std::string>{"777.FLO", "777.FLS", "KIVRAN.CFG", "TALVOCON.CTL"}));
}

struct MemberFault {
  const char* name;
  const char* blocked;  // in the Kivran area, or the conference message
  const char* report;
};

class MemberFaults : public ConferenceTest, public ::testing::WithParamInterface<MemberFault> {};

TEST_P(MemberFaults, AreReportedAndTheRunGoesOn) {
  const MemberFault& fault = GetParam();
  WriteFile(Inbound("CONF.FLS"), CrLfLines(Body));
  faulty_.MakeNotWritable(std::string(fault.blocked) == "CONF.FLS" ? Inbound("CONF.FLS")
                                                                    : Kivran(fault.blocked));
  Control({"BEGIN CONFERENCE CONF.FLS", "ROUTE 111", "ROUTE 222", "END CONFERENCE"});
  EXPECT_EQ(RunFaulty(), 1);
  EXPECT_NE(Progress().find(std::string(fault.report) + "\r\n"), std::string::npos) << Progress();
  EXPECT_EQ(ReadFile(Kivran("222.FLS")), CrLfLines(With(Body, {"[CON]12345"})));
  EXPECT_EQ(ReadFile(Kivran("222.FLO")), CrLfLines({"C:\\KIVRAN\\222.FLS"}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, MemberFaults,
    ::testing::Values(MemberFault{"MessageFile", "111.FLS", "Unable to write: C:\\KIVRAN\\111.FLS"},
                      MemberFault{"FlowFile", "111.FLO", "Unable to write: C:\\KIVRAN\\111.FLO"},
                      MemberFault{"LocalCopy", "CONF.FLS",
                                  "Unable to remove the tags from: C:\\INBOUND\\CONF.FLS"}),
    [](const ::testing::TestParamInfo<MemberFault>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace talvo::conference
