// TALVORTE run as a sysop runs it: a control file of routes, holds, releases,
// imports and commands, at chosen hours of a fixed clock.
#include <gtest/gtest.h>

#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CrLfLines;
using test::RunBuiltProgram;

const std::string Banner = "\r\nTALVO V.E.L.D.O. Mail Routing Utility - Version 1.40\r\n\r\n";
const std::string MessageA = CrLfLines({"FLASH MESSAGE FOR --> ANN", "For node 12/34"});
const std::string MessageB = CrLfLines({"FLASH MESSAGE FOR --> BOB", "For node 456"});
const std::string Foreign = CrLfLines({"FLASH MESSAGE FOR --> SYSOP", "From afar"});

class RouteRun : public test::NodeTest {
 protected:
  RouteRun() { WriteNodeConfig(); }

  void SetUpNode() {
    WriteFile(Kivran("456.HLO"), CrLfLines({"OLD456"}));
    WriteFile(Kivran("456.FLO"), CrLfLines({"C:\\KIVRAN\\456.HLO"}));
    WriteFile(Kivran("900.HLO"), CrLfLines({"OLD900"}));
    WriteFile(Kivran("900.FLO"), CrLfLines({"C:\\KIVRAN\\900.HLO"}));
    WriteFile(Kivran("777.FLO"), CrLfLines({"C:\\FILES\\A.ZIP", "", "C:\\FILES\\A.ZIP"}));
    WriteFile(Inbound("00120034.FLS"), MessageA);
    WriteFile(Inbound("123.FLS"), MessageB);
    WriteFile(Inbound("555.FLS"), Foreign);
    WriteFile(Inbound("12345.FLS"), CrLfLines({"OWN"}));
    WriteFile("TALVORTE.CTL",
              CrLfLines({"TIMESLOT 08-17", "ROUTE 0012-0034", "HOLD 123 TO 456", "TIMESLOT 22-06",
                         "MARKSEND ALL", "TIMESLOT 18-23", "MARKSEND ALL", "TIMESLOT 00-24",
                         "IMPORT *.FLS", "COPY 555 TO 600", "DOS=echo done"}));
    // The command interpreter records how it was called.
    WriteFile(Root("comspec.sh"), "#!/bin/sh\nprintf '%s|%s\\n' \"$1\" \"$2\" >> \"$0.log\"\n");
    MakeExecutable(Root("comspec.sh"));
  }

  test::RunResult RunAt(const std::string& time) {
    test::RunOptions options = NodeOptions();
    options.unsetEnvironment.clear();
    options.setEnvironment["COMSPEC"] = Root("comspec.sh");
    options.fakeTime = true;
    options.fakeTimeValue = time;
    return RunBuiltProgram("TALVORTE", options);
  }

  // What both hours do alike: the import, the copy, the command, the check.
  void ExpectAnyHourWork() {
    EXPECT_EQ(ReadFile(Inbound("12345.FLS")), CrLfLines({"OWN", "[END]"}) + Foreign);
    EXPECT_EQ(ReadFile(Inbound("555.FLS")), Foreign);
    EXPECT_EQ(ReadFile(Kivran("600.FLS")), Foreign);
    EXPECT_EQ(ReadFile(Kivran("600.FLO")), "C:\\KIVRAN\\600.FLS\r\n");
    EXPECT_EQ(ReadFile(Kivran("777.FLO")), "C:\\FILES\\A.ZIP\r\n");
    EXPECT_EQ(ReadFile(Root("comspec.sh.log")), "/C|ECHO DONE\n");
  }
};

TEST_F(RouteRun, InTheDayWindowRoutesAndHolds) {
  TALVO_REQUIRE_FAKETIME();
  SetUpNode();
  const test::RunResult run = RunAt("@1991-03-05 17:30:00");
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(run.out, Banner +
                         "\rSource  : C:\\INBOUND\\00120034.FLS - C:\\KIVRAN\\00120034.FLS\r\n"
                         "\rSource  : C:\\INBOUND\\123.FLS"
                         "\rMarkHold: C:\\KIVRAN\\456.FLS\r\n"
                         "        : C:\\KIVRAN\\456.FLS -> C:\\KIVRAN\\456.HLO\r\n"
                         "Error   : Invalid TIMESLOT expression!\r\n"
                         "Import  : C:\\INBOUND\\555.FLS\r\n"
                         "\rSource  : C:\\INBOUND\\555.FLS - C:\\KIVRAN\\600.FLS\r\n"
                         "\rChecking: C:\\KIVRAN\\00120034.FLO\r"
                         "\rChecking: C:\\KIVRAN\\456.FLO\r"
                         "\rChecking: C:\\KIVRAN\\600.FLO\r"
                         "\rChecking: C:\\KIVRAN\\777.FLO\r"
                         "\rChecking: C:\\KIVRAN\\900.FLO\r"
                         "Done.\r\n\r\n");
  EXPECT_EQ(ReadFile(Kivran("00120034.FLS")), MessageA);
  EXPECT_EQ(ReadFile(Kivran("00120034.FLO")), "C:\\KIVRAN\\00120034.FLS\r\n");
  // The mail held before and the routed message, joined.
  EXPECT_EQ(ReadFile(Kivran("456.HLO")), CrLfLines({"OLD456", "[END]"}) + MessageB);
  EXPECT_EQ(ReadFile(Kivran("456.FLO")), "C:\\KIVRAN\\456.HLO\r\n");
  EXPECT_FALSE(FileExists(Kivran("456.FLS")));
  EXPECT_TRUE(FileExists(Kivran("900.HLO")));
  EXPECT_FALSE(FileExists(Inbound("00120034.FLS")));
  EXPECT_FALSE(FileExists(Inbound("123.FLS")));
  ExpectAnyHourWork();
}

TEST_F(RouteRun, InTheEveningWindowReleasesTheHeldMail) {
  TALVO_REQUIRE_FAKETIME();
  SetUpNode();
  const test::RunResult run = RunAt("@1991-03-05 18:00:00");
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(run.out, Banner +
                         "Error   : Invalid TIMESLOT expression!\r\n"
                         "MarkSend: C:\\KIVRAN\\*.HLO\r\n"
                         "        : 456.HLO -> 456.FLS\r\n"
                         "        : 900.HLO -> 900.FLS\r\n"
                         "Import  : C:\\INBOUND\\00120034.FLS\r\n"
                         "Import  : C:\\INBOUND\\123.FLS\r\n"
                         "Import  : C:\\INBOUND\\555.FLS\r\n"
                         "\rSource  : C:\\INBOUND\\555.FLS - C:\\KIVRAN\\600.FLS\r\n"
                         "\rChecking: C:\\KIVRAN\\456.FLO\r"
                         "\rChecking: C:\\KIVRAN\\600.FLO\r"
                         "\rChecking: C:\\KIVRAN\\777.FLO\r"
                         "\rChecking: C:\\KIVRAN\\900.FLO\r"
                         "Done.\r\n\r\n");
  EXPECT_EQ(ReadFile(Kivran("456.FLS")), CrLfLines({"OLD456"}));
  EXPECT_EQ(ReadFile(Kivran("456.FLO")), "C:\\KIVRAN\\456.FLS\r\n");
  EXPECT_EQ(ReadFile(Kivran("900.FLS")), CrLfLines({"OLD900"}));
  EXPECT_EQ(ReadFile(Inbound("123.FLS")), MessageB);
  EXPECT_EQ(ReadFile(Inbound("12345.FLS")),
            CrLfLines({"OWN", "[END]"}) + MessageA + "[END]\r\n" + MessageB + "[END]\r\n" + Foreign);
  EXPECT_EQ(ReadFile(Inbound("555.FLS")), Foreign);
  EXPECT_EQ(ReadFile(Kivran("600.FLS")), Foreign);
  EXPECT_EQ(ReadFile(Root("comspec.sh.log")), "/C|ECHO DONE\n");
}

TEST_F(RouteRun, MissingFilesAbortTheRun) {
  test::RunResult run = RunBuiltProgram("TALVORTE", NodeOptions());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, Banner + "\r\nUnable to open TALVORTE.CTL.  Aborting.\r\n");

  RemoveFile("KIVRAN.CFG");
  run = RunBuiltProgram("TALVORTE", NodeOptions());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, Banner +
                         "\r\n  Unable to open KIVRAN.CFG.\r\n"
                         "  There appears to be an error in your KIVRAN.CFG file.\r\n"
                         "  Please check this file and try again.\r\n\r\n");
}

TEST_F(RouteRun, ATargetThatCannotBeCreatedEndsTheRunWithTheMessageKept) {
  WriteFile(Inbound("123.FLS"), MessageB);
  test::MakeDirectories(Kivran("456.FLS"));
  WriteFile("TALVORTE.CFG", CrLfLines({"ROUTE 123 TO 456", "DOS=NEVER"}));
  const test::RunResult run = RunBuiltProgram("TALVORTE", NodeOptions());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out,
            Banner + "\rSource  : C:\\INBOUND\\123.FLS\r\nUnable to create: C:\\KIVRAN\\456.FLS\r\n");
  EXPECT_EQ(ReadFile(Inbound("123.FLS")), MessageB);
  EXPECT_FALSE(FileExists(Kivran("456.FLO")));
}

}  // namespace
}  // namespace talvo
