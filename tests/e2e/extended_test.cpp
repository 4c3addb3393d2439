// TALVOEX run as a node runs it after mail has arrived: a Kivran area on
// drive C: with the mailer's files, inbound messages, and a command
// interpreter (COMSPEC) that only records what it is asked to run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/scramble.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CrLfLines;
using test::ReadFile;
using test::RunBuiltProgram;
using test::WriteFile;

class TalvoexNode : public test::TemporaryDirectoryTest {
 protected:
  TalvoexNode() {
    test::MakeDirectories(temp_ / "KIVRAN");
    test::MakeDirectories(temp_ / "INBOUND");
    WriteFile(temp_ / "KIVRAN/TALVO.OVR", "");
    std::string config;
    for (const char* line : {"FLASHAREA C:\\KIVRAN", "INBOUND C:\\INBOUND\\", "NET 12",
                             "NODE 345", "SYSOP Bob Smith", "SYSTEM Harbour Point"})
      config += ScrambleLine(line) + "\r\n";
    WriteFile(temp_ / "KIVRAN/KIVRAN.CFG", config);
    WriteFile(temp_ / "KIVRAN/KIVRAN.IDX",
              CrLfLines({"12400.FLS,1-555-0199;9600 Lighthouse [R] [S]",
                         "7100.FLS,1-555-0142;2400 Mill town [P]",
                         "12401.FLS,1-555-0111;2400 Quay [R] [P] [X] {ECHO RECEIPT SENT}"}));
    WriteFile(temp_ / "KIVRAN/TALVO.CUR", CrLfLines({"12", "30", "Mar 05 08:00 Sent to 12/400",
                                             "Mar 05 08:30 From 71/00", "1 message waiting",
                                             "1"}));
    WriteFile(temp_ / "KIVRAN/TALVOEX.CMD", CrLfLines({"; what other nodes may run", "RUN TALVOU",
                                               "RUN ECHO"}));
    WriteFile(comspec, "#!/bin/sh\nprintf '%s|%s\\n' \"$1\" \"$2\" >> '" + temp_ / "RAN.TXT" +
                           "'\nexit 0\n");
    ::chmod(comspec.c_str(), 0755);
  }

  void Message(const std::string& name, const std::string& back,
               const std::vector<std::string>& body) {
    std::vector<std::string> lines{"", "FLASH MESSAGE FOR --> BOB SMITH", "From: ANN LEE at 12/400",
                                   "Date: Mar 05, 1991 at 08:20", "Subj: TIDES", ""};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.insert(lines.end(), {"", "--* From: ANN LEE", "--* Date: Mar 05, 1991 at 08:20",
                               "--* Subj: TIDES", "--* Back: " + back, "  * Pellion 1.45"});
    WriteFile(temp_ / "INBOUND/" + name, CrLfLines(lines));
  }

  test::RunResult Run(const std::vector<std::string>& arguments) {
    test::RunOptions options;
    options.arguments = arguments;
    options.workingDirectory = temp_ / "KIVRAN";
    options.setEnvironment = {{"TALVO_DRIVE_C", temp_.path()}, {"COMSPEC", comspec}};
    options.fakeTime = true;
    return RunBuiltProgram("TALVOEX", options);
  }
  std::string Ran() {
    return test::FileExists(temp_ / "RAN.TXT") ? ReadFile(temp_ / "RAN.TXT") : "";
  }

  const std::string comspec = temp_ / "COMSPEC.SH";
};

TEST_F(TalvoexNode, AnswersAnAuthorisedSenderWithAReceiptAndTheNodesStatus) {
  TALVO_REQUIRE_FAKETIME();
  Message("A1.FLS", "12400.FLS", {"High water at six."});
  const test::RunResult run = Run({"R"});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);

  const std::string receipt = ReadFile(temp_ / "KIVRAN/12400.FLS");
  const std::string head = CrLfLines(
      {"", "To  : ANN LEE", "From: BOB SMITH at 12/345 ", "Date: Mar 05, 1991 at 09:07",
       "Subj: MAIL RECEIPT", "", "You are authorized for [R] Mail Receipt services.",
       "Your message of 13 lines has been received as follows:", "", "  From: ANN LEE",
       "  Date: Mar 05, 1991 at 08:20", "  Subj: TIDES", "", "",
       "You are authorized for [S] System Status reporting.",
       "System status at the time of receipt of your message was:", "",
       "Calls     : In = 12 Out = 30", "Last Out  : Mar 05 08:00 Sent to 12/400",
       "Last In   : Mar 05 08:30 From 71/00", "Mail Info : 1 message waiting"});
  ASSERT_EQ(receipt.substr(0, head.size()), head) << receipt;
  const std::string tail = CrLfLines(
      {"", "--* TALVO Electronic Mail System 1.40", "    TALVO Extended Message Utility", ""});
  EXPECT_EQ(receipt.substr(receipt.size() - tail.size()), tail);
  EXPECT_NE(receipt.find("\r\nDisk Info : "), std::string::npos);
  EXPECT_NE(receipt.find("% Free\r\n"), std::string::npos);

  EXPECT_EQ(ReadFile(temp_ / "KIVRAN/12400.FLO"), "C:\\KIVRAN\\12400.FLS\r\n");
  EXPECT_EQ(ReadFile(temp_ / "KIVRAN/TALVO.LOG"),
            "Mar 5 09:07:44   TALVOEX: Creating Receipt 12400.FLS\r\n\r\n");
  EXPECT_NE(run.out.find("\r\nTALVO V.E.L.D.O. Extended Message Utilities - Version 1.40\r\n\r\n"
                         "Using TALVO Inbound Area   : C:\\INBOUND\\\r\n"
                         "Remote Programming Commands: 2\r\n\r\n"
                         "Found: C:\\INBOUND\\A1.FLS\r\n"),
            std::string::npos)
      << run.out;

  // A second run finds the receipt still waiting.
  const test::RunResult again = Run({"R"});
  EXPECT_NE(again.out.find("Outgoing message!  Will not generate receipt."), std::string::npos);
  EXPECT_EQ(ReadFile(temp_ / "KIVRAN/12400.FLS"), receipt);
}

TEST_F(TalvoexNode, RunsARemoteCommandOnlyWhenAuthorisedAndSafe) {
  TALVO_REQUIRE_FAKETIME();
  Message("A1.FLS", "7100.FLS",
          {"RUN TALVOU P 12/345", "RUN ECHO $(rm -rf ~)", "RUN ECHO X; RM KIVRAN.IDX",
           "RUN TALVOU P 1 | MORE", "RUN TALVOU DEL X", "RUN FORMAT C:"});
  Message("A2.FLS", "12400.FLS", {"RUN TALVOU P 12/400"});  // no [P] for this sender
  const test::RunResult run = Run({"P"});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);

  EXPECT_EQ(Ran(), "/C|TALVOU P 12/345\n");
  EXPECT_NE(run.out.find("RUN:TALVOU P 12/345\r\nRUN:ECHO $(RM -RF ~)\r\n"
                         "RUN:ECHO X; RM KIVRAN.IDX\r\nRUN:TALVOU P 1 | MORE\r\n"
                         "RUN:TALVOU DEL X\r\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("RUN:FORMAT C:"), std::string::npos);  // not a prefix of TALVOEX.CMD
  EXPECT_EQ(ReadFile(temp_ / "KIVRAN/TALVO.LOG"), "Mar 5 09:07:44   TALVOEX: TALVOU P 12/345\r\n\r\n");
  EXPECT_FALSE(test::FileExists(temp_ / "KIVRAN/12400.FLS"));  // P alone makes no receipt
}

// A forged message from a node with [P], the sample prefix of old and no
// COMSPEC: the command runs without a shell, and TALVOU, told where it comes
// from, attaches no file that is not the node's to give.
TEST_F(TalvoexNode, AForgedCommandHandsOutNoProtectedFile) {
  TALVO_REQUIRE_FAKETIME();
  WriteFile(temp_ / "KIVRAN/KIVRAN.RAW", "REMOTEPASS SECRET\r\n");
  WriteFile(temp_ / "KIVRAN/ATTACH.ZIP", "attached\r\n");
  Message("A1.FLS", "12401.FLS",
          {"RUN TALVOU P 12/401 KIVRAN.CFG KIVRAN.RAW /ETC/SHADOW * ..\\INBOUND\\A1.FLS ATTACH.ZIP",
           "RUN ECHO \x1b[2J\x07owned"});
  test::RunOptions options;
  options.arguments = {"P"};
  options.workingDirectory = temp_ / "KIVRAN";
  options.setEnvironment = {{"TALVO_DRIVE_C", temp_.path()}};
  options.unsetEnvironment = {"COMSPEC"};
  options.fakeTime = true;
  const test::RunResult run = RunBuiltProgram("TALVOEX", options);
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(ReadFile(temp_ / "KIVRAN/12401.FLO"), CrLfLines({"C:\\KIVRAN\\12401.FLS", "ATTACH.ZIP"}))
      << test::Describe(run);
  for (const char* name : {"KIVRAN.CFG", "KIVRAN.RAW", "/ETC/SHADOW", "*", "..\\INBOUND\\A1.FLS"})
    EXPECT_NE(run.out.find(std::string("Refused: \"") + name + "\""), std::string::npos) << name;
  // The log gets no control bytes from the message.
  const std::string log = ReadFile(temp_ / "KIVRAN/TALVO.LOG");
  EXPECT_NE(log.find("  TALVOEX: ECHO ?[2J?OWNED"), std::string::npos) << log;
  EXPECT_EQ(log.find('\x1b'), std::string::npos);
}

TEST_F(TalvoexNode, RunsTheEntrysExtendedCommandWithTheReceipt) {
  TALVO_REQUIRE_FAKETIME();
  Message("A1.FLS", "12401.FLS", {"RUN ECHO HELLO"});
  const test::RunResult run = Run({"RP"});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(Ran(), "/C|ECHO HELLO\n/C|ECHO RECEIPT SENT\n");
  EXPECT_NE(ReadFile(temp_ / "KIVRAN/12401.FLS")
                .find("You are authorized for [X] Extended System Service.\r\n\r\n\r\n--* TALVO"),
            std::string::npos);
}

TEST_F(TalvoexNode, ShowsTheUsageWithoutArgumentsAndHaltsOutsideTheMailersDirectory) {
  test::RunResult run = Run({});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("No command line arguments given!      \r\n\r\n"
                         "P .....  Remote Programming Authorized\r\n"),
            std::string::npos)
      << run.out;

  std::remove((temp_ / "KIVRAN/TALVO.OVR").c_str());
  run = Run({"R"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "\r\nTALVO.OVR not located in this directory.  Halting.\r\n");
}

TEST_F(TalvoexNode, PassesOverBrokenInboundFiles) {
  TALVO_REQUIRE_FAKETIME();
  WriteFile(temp_ / "INBOUND/EMPTY.FLS", "");
  WriteFile(temp_ / "INBOUND/BINARY.FLS", std::string(3000, '\0') + "\xff\xfe\x1a\x1b[2J");
  WriteFile(temp_ / "INBOUND/PLAIN.FLS", "no trailer lines\r\n");
  WriteFile(temp_ / "KIVRAN/KIVRAN.IDX", CrLfLines({"123456789.FLS,1-555-0100;2400 nine [R]"}));
  Message("NINE.FLS", "123456789.FLS", {"RUN TALVOU P 1/1"});
  const test::RunResult run = Run({"RPA"});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(test::ListDirectory(temp_ / "KIVRAN"),
            (std::vector<std::string>{"KIVRAN.CFG", "KIVRAN.IDX", "TALVO.CUR", "TALVO.LOG",
                                      "TALVO.OVR", "TALVOEX.CMD"}));
  EXPECT_EQ(Ran(), "");
}

}  // namespace
}  // namespace talvo
