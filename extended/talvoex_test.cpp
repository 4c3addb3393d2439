// TALVOEX run whole on a temporary Kivran area: start-up, the found-message
// table, receipts and the services of the sender's entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/outbound_files.h"
#include "extended/talvoex_test_support.h"

namespace talvo::extended {
namespace {

using namespace std::string_literals;

const std::vector<std::string> PlainReceipt{
    "",
    "To  : ANN LEE",
    "From: BOB SMITH at 12/345 ",
    "Date: Mar 05, 1991 at 09:07",
    "Subj: MAIL RECEIPT",
    "",
    "You are authorized for [R] Mail Receipt services.",
    "Your message of 7 lines has been received as follows:",
    "",
    "  From: ANN LEE",
    "  Date: Mar 04, 1991 at 18:30",
    "  Subj: TIDES",
    "",
};
const std::vector<std::string> ReceiptEnd{"--* TALVO Electronic Mail System 1.40",
                                          "    TALVO Extended Message Utility", ""};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using TalvoexRun = TalvoexTest;

TEST_F(TalvoexRun, WithoutArgumentsShowsTheUsageAndEndsWithOne) {
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(Out(), Lines({"", "TALVO V.E.L.D.O. Extended Message Utilities - Version 1.40", "",
                          "No command line arguments given!      ", "",
                          "P .....  Remote Programming Authorized",
                          "R .....  Receipt Mail Processing.", "A .....  Special alarm sound.", "",
                          "Markers: [R] ..... Receipt authorized.",
                          "         [A] ..... Special alarm authorized.",
                          "         [S] ..... Include latest activty status in receipt.",
                          "         [X] ..... Extended services marked by { and }.", "",
                          "         Markers are placed in the KIVRAN.IDX support file. ", ""}));
}

TEST_F(TalvoexRun, OutsideTheMailersDirectoryHaltsAtOnce) {
  RemoveFile("TALVO.OVR");
  EXPECT_EQ(Run({"R"}), 1);
  EXPECT_EQ(Out(), "\r\nTALVO.OVR not located in this directory.  Halting.\r\n");
  EXPECT_FALSE(FileExists("TALVO.LOG"));
}

TEST_F(TalvoexRun, AnswersAnAuthorisedSenderWithAReceipt) {
  File("KIVRAN.IDX", {"7100.FLS,555;2400 [R]", "12345.FLS,1-555-0100;2400 Harbour node [R]"});
  Inbound("MSG1.FLS", "12345.FLS");
  EXPECT_EQ(Run({"r"}), 0);

  EXPECT_EQ(Read("12345.FLS"), Lines(Join(PlainReceipt, ReceiptEnd)));
  EXPECT_EQ(Read("12345.FLO"), Lines({area + "12345.FLS"}));
  EXPECT_EQ(Read("TALVO.LOG"), Lines({"Mar 5 09:07:44   TALVOEX: Creating Receipt 12345.FLS", ""}));
  EXPECT_TRUE(Shows("Using TALVO Inbound Area   : " + area + "INBOUND\\\r\n"
                    "Remote Programming Commands: 0\r\n\r\n"
                    "Found: " + area + "INBOUND\\MSG1.FLS\r\n\r\n"
                    "Gathering Information on : " + area + "INBOUND\\MSG1.FLS\r\n\r\n"
                    "Checking IDX file to match: 12345.FLS\r\n\r\n"))
      << Out();
  // The message stays where it arrived.
  EXPECT_TRUE(FileExists("INBOUND/MSG1.FLS"));
}

// A link in the inbound area may lead to any file: it is not served.
TEST_F(TalvoexRun, PassesOverLinksInTheInboundArea) {
  File("KIVRAN.IDX", {"12345.FLS,1-555-0100;2400 Harbour node [R]"});
  Inbound("MSG1.FLS", "12345.FLS");
  ASSERT_EQ(::symlink(PathOf("INBOUND/MSG1.FLS").c_str(), PathOf("INBOUND/LINK.FLS").c_str()), 0);
  EXPECT_EQ(Run({"r"}), 0);
  EXPECT_TRUE(Shows("Found: " + area + "INBOUND\\MSG1.FLS\r\n"));
  EXPECT_FALSE(Shows("LINK.FLS"));
}

// With INBOUND missing, mistyped or naming the Kivran area, the area's own
// outbound mail (a caller's message, its Back line and command lines written
// by the caller) would be served as arrived mail: the run is refused.
TEST_F(TalvoexRun, RefusesAnInboundAreaThatIsTheKivranArea) {
  File("KIVRAN.IDX", {"12400.FLS,1-555;2400 [R] [P]"});
  File("TALVOEX.CMD", {"RUN ECHO"});
  const std::vector<std::string> outbound{"", "FLASH MESSAGE FOR --> ANY", "RUN ECHO HELLO",
                                          "--* From: ANN LEE", "--* Date: Mar 04, 1991 at 18:30",
                                          "--* Subj: TIDES", "--* Back: 12400.FLS"};
  for (const std::string& inbound : {"INBOUND " + area, std::string("INBOUND C:/kivran/"),
                                    std::string("INBOUDN C:\\INBOUND\\"), std::string()}) {
    SCOPED_TRACE(inbound);
    fake.console.ClearTranscript();
    File("12400.FLS", outbound);
    RemoveFile("12400.FLO");
    NodeTest::WriteConfig({"FLASHAREA " + area, inbound, "NET 12", "NODE 345", "SYSOP Bob Smith"});
    EXPECT_EQ(Run({"RP"}), 1);
    EXPECT_TRUE(Shows("TALVO Area and Inbound Area CANNOT be the same!")) << Out();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Read("12400.FLS"), Lines(outbound));
    EXPECT_FALSE(FileExists("12400.FLO"));
  }
}

TEST_F(TalvoexRun, MakesAReceiptOnlyWhenLetterMarkerAndMessageAllowIt) {
  struct Case {
    const char* letters;
    const char* entry;
    bool receipt;
  } cases[] = {
      {"R", "12345.FLS,555;2400 [r] lower case counts", true},
      {"PA", "12345.FLS,555;2400 [R]", false},  // the R letter is missing
      {"R", "12345.FLS,555;2400 [P] [S]", false},
      {"R", "12400.FLS,555;2400 [R] another node", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " " + c.entry);
    RemoveFile("12345.FLS");
    File("KIVRAN.IDX", {c.entry});
    Inbound("MSG1.FLS", "12345.FLS");
    EXPECT_EQ(Run({c.letters}), 0);
    EXPECT_EQ(FileExists("12345.FLS"), c.receipt);
  }
}

TEST_F(TalvoexRun, LeavesBadOrUnqualifiedMessagesUnanswered) {
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [R]", "123456789.FLS,555;2400 [R] nine characters"});
  WriteFile("INBOUND/EMPTY.FLS", "");
  WriteFile("INBOUND/BINARY.FLS", "\x00\x01\xff\r\x1a--* Back: 12345.FLS\r\n"s);
  File("INBOUND/NOTRAIL.FLS", {"FLASH MESSAGE FOR --> BOB", "just text"});
  File("INBOUND/NOSUBJ.FLS",
       {"--* From: ANN LEE", "--* Date: Mar 04, 1991 at 18:30", "--* Back: 12345.FLS"});
  Inbound("NINE.FLS", "123456789.FLS");
  Inbound("NODOT.FLS", "12345");
  MakeDirectories("INBOUND/SUBDIR.FLS");

  EXPECT_EQ(Run({"RP"}), 0);
  EXPECT_EQ(Count("Message unqualified for a receipt."), 4u) << Out();
  EXPECT_EQ(Count("Unable to locate this message file."), 1u);
  EXPECT_FALSE(FileExists("12345.FLS"));
  EXPECT_FALSE(FileExists("123456789.FLS"));
  // The nine-character name is announced in the log, then refused.
  EXPECT_NE(Read("TALVO.LOG").find("Creating Receipt 123456789.FLS"), std::string::npos);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(TalvoexRun, RefusesAReceiptWhileMailForTheSenderIsWaiting) {
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [R]"});
  File("12345.FLS", {"waiting mail"});
  Inbound("MSG1.FLS", "12345.FLS");
  EXPECT_EQ(Run({"R"}), 0);
  EXPECT_TRUE(Shows("Outgoing message!  Will not generate receipt.\r\n"));
  EXPECT_EQ(Read("12345.FLS"), Lines({"waiting mail"}));
  EXPECT_FALSE(FileExists("12345.FLO"));
}

TEST_F(TalvoexRun, AddsTheMailersStatusForSendersMarkedS) {
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [R] [S]"});
  File("TALVO.CUR", {"17", "4x", "Mar 04 18:31 Sent to 12/400", "Mar 04 18:40 From 71/00",
                     "2 messages waiting", "1"});
  Inbound("MSG1.FLS", "12345.FLS");
  EXPECT_EQ(Run({"R"}), 0);

  const std::string receipt = Read("12345.FLS");
  const std::string status = Lines({"", "You are authorized for [S] System Status reporting.",
                                    "System status at the time of receipt of your message was:",
                                    "", "Calls     : In = 17 Out = 0",
                                    "Last Out  : Mar 04 18:31 Sent to 12/400",
                                    "Last In   : Mar 04 18:40 From 71/00",
                                    "Mail Info : 2 messages waiting"}) +
                             "Disk Info : ";
  ASSERT_EQ(receipt.substr(0, Lines(PlainReceipt).size()), Lines(PlainReceipt));
  EXPECT_EQ(receipt.substr(Lines(PlainReceipt).size(), status.size()), status) << receipt;
  EXPECT_NE(receipt.find("% Free\r\n\r\n--* TALVO Electronic"), std::string::npos);

  // Without TALVO.CUR the section is left out.
  RemoveFile("TALVO.CUR");
  RemoveFile("12345.FLS");
  EXPECT_EQ(Run({"R"}), 0);
  EXPECT_EQ(Read("12345.FLS"), Lines(Join(PlainReceipt, ReceiptEnd)));
}

TEST_F(TalvoexRun, RunsTheEntrysCommandWhileTheReceiptIsOpenForIt) {
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [R] [x] {type news.txt >> 12345.fls}"});
  Inbound("MSG1.FLS", "12345.FLS");
  fake.commands.SetAction([this](std::string_view) {
    // The command finds the receipt closed and adds to it.
    auto out = nodeFs.Append("12345.FLS");
    out->WriteLine("Harbour news.");
    return out->Close() ? 0 : 1;
  });
  EXPECT_EQ(Run({"R"}), 0);
  EXPECT_EQ(Commands(), std::vector<std::string>{"TYPE NEWS.TXT >> 12345.FLS"});
  EXPECT_EQ(Read("12345.FLS"),
            Lines(Join(Join(PlainReceipt, {"You are authorized for [X] Extended System Service.",
                                           "", "Harbour news.", ""}),
                       ReceiptEnd)));
  EXPECT_NE(Read("TALVO.LOG").find("  TALVOEX: TYPE NEWS.TXT >> 12345.FLS"), std::string::npos);
}

TEST_F(TalvoexRun, MailAddedWhileTheEntrysCommandRunsStaysAfterTheWholeReceipt) {
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [R] [x] {type news.txt >> 12345.fls}"});
  Inbound("MSG1.FLS", "12345.FLS");
  fake.commands.SetAction([this](std::string_view) {
    auto out = nodeFs.Append("12345.FLS");
    out->WriteLine("Harbour news.");
    out->Close();
    // Another program routes a message to the node meanwhile.
    return AppendOutboundMessage(host, "12345.FLS", {"FLASH MESSAGE FOR --> SYSOP", "Routed."}) ==
                   OutboundAppend::Done
               ? 0
               : 1;
  });
  EXPECT_EQ(Run({"R"}), 0);
  EXPECT_EQ(Read("12345.FLS"),
            Lines(Join(Join(Join(PlainReceipt, {"You are authorized for [X] Extended System Service.",
                                                "", "Harbour news.", ""}),
                            ReceiptEnd),
                       {"[END]", "FLASH MESSAGE FOR --> SYSOP", "Routed."})));
}

TEST_F(TalvoexRun, RunsNoEntryCommandWithoutXOrWithoutClosingBrace) {
  for (const char* entry : {"12345.FLS,555;2400 [R] {TYPE NEWS.TXT}",
                            "12345.FLS,555;2400 [R] [X] {TYPE NEWS.TXT"}) {
    SCOPED_TRACE(entry);
    RemoveFile("12345.FLS");
    File("KIVRAN.IDX", {entry});
    Inbound("MSG1.FLS", "12345.FLS");
    EXPECT_EQ(Run({"R"}), 0);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Read("12345.FLS"), Lines(Join(PlainReceipt, ReceiptEnd)));
  }
}

TEST_F(TalvoexRun, ServesEveryInboundMessageTwentyAtATime) {
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [P]"});
  File("TALVOEX.CMD", {"RUN"});
  for (int i = 1; i <= 45; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "M%03d.FLS", i);
    Inbound(name, "12345.FLS", {std::string("RUN ECHO ") + name});
  }
  EXPECT_EQ(Run({"P"}), 0);
  EXPECT_EQ(Count("Gathering Information on : "), 45u);
  ASSERT_EQ(Commands().size(), 45u);
  EXPECT_EQ(Commands().front(), "ECHO M001.FLS");
  EXPECT_EQ(Commands().back(), "ECHO M045.FLS");
  // Each table is listed before its messages are served.
  const std::size_t found21 = Out().find("Found: " + area + "INBOUND\\M021.FLS");
  EXPECT_LT(Out().find("INBOUND\\M020.FLS\r\n\r\nChecking IDX"), found21);
  EXPECT_LT(found21, Out().find("Gathering Information on : " + area + "INBOUND\\M021.FLS"));
}

TEST_F(TalvoexRun, WithoutServiceLettersOnlyListsTheMessages) {
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [R] [P]"});
  Inbound("MSG1.FLS", "12345.FLS");
  EXPECT_EQ(Run({"X"}), 0);
  EXPECT_TRUE(Shows("Found: "));
  EXPECT_FALSE(Shows("Gathering"));
  EXPECT_EQ(Read("TALVO.LOG"), "\r\n");
}

TEST_F(TalvoexRun, SoundsTheAlarmForTheLetterAndForSendersMarkedA) {
  WriteConfig({"BELL!"});
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [A]"});
  Inbound("MSG1.FLS", "12345.FLS");
  // A key pressed ends each alarm after its first round.
  fake.console.PushTypedAhead("x");
  EXPECT_EQ(Run({"AR"}), 0);
  EXPECT_EQ(fake.console.Tones().size(), 2u * 6u);
}

}  // namespace
}  // namespace talvo::extended
