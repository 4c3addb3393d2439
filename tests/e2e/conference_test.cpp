// TALVOCON run as a sysop runs it: conference blocks of a control file, the
// members' outbound files, the local copy, and the exit codes.
#include <gtest/gtest.h>

#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CrLfLines;
using test::RunBuiltProgram;

const std::string Banner = "\r\nTALVO V.E.L.D.O. Conference Utility - Version 1.40\r\n\r\n";
const std::string Body = CrLfLines({"FLASH MESSAGE FOR --> ALL", "From: Ann at 7/77", "Hello"});

class ConferenceRun : public test::NodeTest {
 protected:
  ConferenceRun() { WriteNodeConfig(); }
};

TEST_F(ConferenceRun, ServesTheMembersOfEveryConference) {
  WriteFile(Inbound("TECH.FLS"), Body + CrLfLines({"[CON]777"}));
  WriteFile(Inbound("NEWS.FLS"), Body);
  WriteFile(Kivran("0034.FLS"), CrLfLines({"WAITING"}));
  WriteFile("TALVOCON.CTL",
            CrLfLines({"; conferences of node 12/345", "BEGIN CONFERENCE TECH.FLS", "ROUTE 777",
                       "ROUTE 0034.FLS", "END CONFERENCE", "", "BEGIN CONFERENCE GONE.FLS",
                       "ROUTE 0034", "END CONFERENCE", "begin conference news.fls", "route 888",
                       "end conference"}));
  const test::RunResult run = RunBuiltProgram("TALVOCON", NodeOptions());
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(run.out, Banner +
                         "Checking conference mail: C:\\INBOUND\\TECH.FLS\r\n"
                         "Already routed to: 777\r\n"
                         "Routing to: C:\\KIVRAN\\0034.FLS\r\n"
                         "Checking conference mail: C:\\INBOUND\\GONE.FLS\r"
                         "Checking conference mail: C:\\INBOUND\\NEWS.FLS\r\n"
                         "Routing to: C:\\KIVRAN\\888.FLS\r\n"
                         "Done.\r\n\r\n");
  EXPECT_EQ(ReadFile(Kivran("0034.FLS")),
            CrLfLines({"WAITING", "[END]"}) + Body + CrLfLines({"[CON]777", "[CON]12345"}));
  EXPECT_EQ(ReadFile(Kivran("0034.FLO")), "C:\\KIVRAN\\0034.FLS\r\n");
  EXPECT_EQ(ReadFile(Kivran("888.FLS")), Body + "[CON]12345\r\n");
  EXPECT_EQ(ReadFile(Kivran("888.FLO")), "C:\\KIVRAN\\888.FLS\r\n");
  EXPECT_FALSE(FileExists(Kivran("777.FLS")));
  EXPECT_EQ(ReadFile(Inbound("TECH.FLS")), Body);
  EXPECT_EQ(ReadFile(Inbound("NEWS.FLS")), Body);
}

TEST_F(ConferenceRun, AFailedMemberAndAnUnclosedBlockGiveExitCodeOne) {
  WriteFile(Inbound("TECH.FLS"), Body);
  test::MakeDirectories(Kivran("111.FLS"));
  WriteFile("TALVOCON.CFG",
            CrLfLines({"BEGIN CONFERENCE TECH.FLS", "ROUTE 111", "ROUTE 222"}));
  WriteFile("TALVOCON.CTL", CrLfLines({"BEGIN CONFERENCE TECH.FLS", "ROUTE 333", "END CONFERENCE"}));
  const test::RunResult run = RunBuiltProgram("TALVOCON", NodeOptions());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, Banner +
                         "Checking conference mail: C:\\INBOUND\\TECH.FLS\r\n"
                         "Routing to: C:\\KIVRAN\\111.FLS\r\n"
                         "Unable to write: C:\\KIVRAN\\111.FLS\r\n"
                         "Routing to: C:\\KIVRAN\\222.FLS\r\n"
                         "\r\nMissing END CONFERENCE line for: C:\\INBOUND\\TECH.FLS\r\n\r\n");
  EXPECT_EQ(ReadFile(Kivran("222.FLS")), Body + "[CON]12345\r\n");
  EXPECT_FALSE(FileExists(Kivran("333.FLS")));
}

TEST_F(ConferenceRun, WithoutControlFileTheRunIsAborted) {
  const test::RunResult run = RunBuiltProgram("TALVOCON", NodeOptions());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, Banner + "\r\nUnable to open TALVOCON.CTL  Aborting.\r\n");
}

}  // namespace
}  // namespace talvo
