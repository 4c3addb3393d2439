// ROUTE, HOLD and COPY lines: what reaches the outbound files, what stays in
// the inbound area, and how failures end the run without losing the message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "core/testing/idle_pipe.h"
#include "route/testing/routing_fixture.h"

namespace talvo::route {
namespace {

using test::CrLfLines;

const std::string Message = CrLfLines({"FLASH MESSAGE FOR --> BOB", "Hello there", "[CON]999"});
const std::string Older = CrLfLines({"FLASH MESSAGE FOR --> ANN", "Older mail"});

class RouteMessageTest : public test::RoutingTest {};

TEST_F(RouteMessageTest, RouteCreatesTheTargetListsItAndDeletesTheSource) {
  WriteFile(Inbound("123.FLS"), Message);
  Control({"ROUTE 123 TO 456"});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_EQ(ReadFile(Kivran("456.FLS")), Message);
  EXPECT_EQ(ReadFile(Kivran("456.FLO")), "C:\\KIVRAN\\456.FLS\r\n");
  EXPECT_FALSE(FileExists(Inbound("123.FLS")));
  EXPECT_EQ(Progress(),
            "\rSource  : C:\\INBOUND\\123.FLS - C:\\KIVRAN\\456.FLS\r\n"
            "\rChecking: C:\\KIVRAN\\456.FLO\r");
}

TEST_F(RouteMessageTest, RouteIntoWaitingMailJoinsWithEnd) {
  WriteFile(Inbound("00120034.FLS"), Message);
  WriteFile(Kivran("00120034.FLS"), Older);
  WriteFile(Kivran("00120034.FLO"), CrLfLines({"C:\\FILES\\ATTACH.ZIP"}));
  // Without TO the node is the inbound file's own; "-" is dropped.
  Control({"route 0012-0034"});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_EQ(ReadFile(Kivran("00120034.FLS")), Older + "[END]\r\n" + Message);
  EXPECT_EQ(ReadFile(Kivran("00120034.FLO")),
            CrLfLines({"C:\\FILES\\ATTACH.ZIP", "C:\\KIVRAN\\00120034.FLS"}));
}

TEST_F(RouteMessageTest, LongLinesAndLinesWithoutEndArriveWhole) {
  // Longer than any line buffer: the inbound file is deleted after the copy.
  const std::string longLine(100000, 'x');
  WriteFile(Inbound("123.FLS"), "FLASH MESSAGE FOR --> BOB\r\n" + longLine + "\r\nlast");
  WriteFile(Kivran("456.FLO"), "C:\\KIVRAN\\OTHER.ZIP");  // no line end
  Control({"ROUTE 123 TO 456"});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_TRUE(ReadFile(Kivran("456.FLS")) == "FLASH MESSAGE FOR --> BOB\r\n" + longLine + "\r\nlast\r\n");
  EXPECT_EQ(ReadFile(Kivran("456.FLO")), CrLfLines({"C:\\KIVRAN\\OTHER.ZIP", "C:\\KIVRAN\\456.FLS"}));
  EXPECT_FALSE(FileExists(Inbound("123.FLS")));
}

// What arrives from outside: each case leaves the node's files as they were
// and loses no mail.
TEST_F(RouteMessageTest, HostileInboundEntriesChangeNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string line;
  };
  const std::string config = ReadFile("KIVRAN.CFG");
  const std::vector<Case> cases{
      {"a link to a control file", [&] { ::symlink(Kivran("KIVRAN.CFG").c_str(), Inbound("123.FLS").c_str()); },
       "ROUTE 123 TO 456"},
      {"a link to the target", [&] { ::symlink(Kivran("456.FLS").c_str(), Inbound("456.FLS").c_str()); },
       "ROUTE 456"},
      {"a hard link to the target", [&] { ::link(Kivran("456.FLS").c_str(), Inbound("456.FLS").c_str()); },
       "ROUTE 456"},
      {"a hard link to the own inbound file with IMPORT",
       [&] {
         WriteFile(Inbound("12345.FLS"), Older);
         ::link(Inbound("12345.FLS").c_str(), Inbound("999.FLS").c_str());
       },
       "IMPORT *"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake_.console.ClearTranscript();
    WriteFile(Kivran("456.FLS"), Older);
    c.arrange();
    Control({c.line});
    ASSERT_EQ(Run(), 0) << Screen();
    EXPECT_EQ(ReadFile("KIVRAN.CFG"), config);
    EXPECT_EQ(ReadFile(Kivran("456.FLS")), Older);
    EXPECT_FALSE(FileExists(Kivran("456.FLO")));
    if (FileExists(Inbound("12345.FLS"))) {
      EXPECT_EQ(ReadFile(Inbound("12345.FLS")), Older);
    }
    for (const std::string& name : test::ListDirectory(Inbound(""))) ::unlink(Inbound(name).c_str());
  }
}

// A named pipe (or any entry that is not a plain file) in the inbound area is
// no message: opening it would wait for a writer for ever.
TEST_F(RouteMessageTest, ANamedPipeInTheInboundAreaIsPassedOver) {
  for (const char* line : {"ROUTE 123 TO 456", "COPY 123 TO 456", "HOLD 123 TO 456"}) {
    SCOPED_TRACE(line);
    WriteFile(Kivran("456.FLS"), Older);
    ::unlink(Kivran("456.FLO").c_str());
    ::unlink(Kivran("456.HLO").c_str());
    test::IdlePipe pipe(Inbound("123.FLS"));
    ASSERT_TRUE(pipe.Made());
    Control({line});
    ASSERT_EQ(Run(), 0) << Screen();
    EXPECT_EQ(ReadFile(Kivran("456.FLS")), Older);
    EXPECT_FALSE(FileExists(Kivran("456.FLO")));
    EXPECT_FALSE(FileExists(Kivran("456.HLO")));
    ::unlink(Inbound("123.FLS").c_str());
  }
}

// A new operator's KIVRAN.CFG without INBOUND, or with it mistyped, leaves
// the current directory, the Kivran area, as inbound area: the run is
// refused before a message could be routed onto itself and deleted.
TEST_F(RouteMessageTest, AMissingInboundAreaIsRefusedAndNoMailMoves) {
  for (const char* inbound : {"", "INBOUDN C:\\INBOUND\\", "INBOUND C:/kivran/"}) {
    SCOPED_TRACE(inbound);
    fake_.console.ClearTranscript();
    WriteConfig({"SYSTEM Harbour Point", "NET 12", "NODE 345", "FLASHAREA C:\\KIVRAN\\", inbound});
    WriteFile(Kivran("12345.FLS"), Message);
    WriteFile(Kivran("12345.FLO"), "C:\\KIVRAN\\12345.FLS\r\n");
    Control({"ROUTE 12345"});
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(Screen().find("TALVO Area and Inbound Area CANNOT be the same!"), std::string::npos);
    EXPECT_EQ(ReadFile(Kivran("12345.FLS")), Message);
    EXPECT_EQ(ReadFile(Kivran("12345.FLO")), "C:\\KIVRAN\\12345.FLS\r\n");
  }
}

TEST_F(RouteMessageTest, HoldRoutesThenHoldsJoiningMailHeldBefore) {
  WriteFile(Inbound("123.FLS"), Message);
  WriteFile(Kivran("456.HLO"), Older);
  WriteFile(Kivran("456.FLO"), CrLfLines({"C:\\KIVRAN\\456.HLO"}));
  Control({"HOLD 123 TO 456"});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_FALSE(FileExists(Kivran("456.FLS")));
  EXPECT_EQ(ReadFile(Kivran("456.HLO")), Older + "[END]\r\n" + Message);
  EXPECT_EQ(ReadFile(Kivran("456.FLO")), "C:\\KIVRAN\\456.HLO\r\n");
  EXPECT_FALSE(FileExists(Inbound("123.FLS")));
  EXPECT_EQ(Progress(),
            "\rSource  : C:\\INBOUND\\123.FLS"
            "\rMarkHold: C:\\KIVRAN\\456.FLS\r\n"
            "        : C:\\KIVRAN\\456.FLS -> C:\\KIVRAN\\456.HLO\r\n"
            "\rChecking: C:\\KIVRAN\\456.FLO\r");
}

TEST_F(RouteMessageTest, HoldHoldsOnlyTheTargetNode) {
  // A node may be called ALL; holding it must not hold every node.
  WriteFile(Inbound("ALL.FLS"), Message);
  WriteFile(Kivran("777.FLS"), Older);
  Control({"ROUTE ALL HOLD"});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_EQ(ReadFile(Kivran("ALL.HLO")), Message);
  EXPECT_EQ(ReadFile(Kivran("ALL.FLO")), "C:\\KIVRAN\\ALL.HLO\r\n");
  EXPECT_TRUE(FileExists(Kivran("777.FLS")));
}

TEST_F(RouteMessageTest, CopyKeepsTheSourceAndHoldsWithHold) {
  WriteFile(Inbound("123.FLS"), Message);
  Control({"COPY 123 TO 456", "COPY 123.FLS TO 789 HOLD"});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_EQ(ReadFile(Inbound("123.FLS")), Message);
  EXPECT_EQ(ReadFile(Kivran("456.FLS")), Message);
  EXPECT_EQ(ReadFile(Kivran("456.FLO")), "C:\\KIVRAN\\456.FLS\r\n");
  EXPECT_EQ(ReadFile(Kivran("789.HLO")), Message);
  EXPECT_EQ(ReadFile(Kivran("789.FLO")), "C:\\KIVRAN\\789.HLO\r\n");
  EXPECT_FALSE(FileExists(Kivran("789.FLS")));
}

TEST_F(RouteMessageTest, MissingSourceIsPassedOverAndItsLineOverwritten) {
  WriteFile(Inbound("123.FLS"), Message);
  Control({"ROUTE 999 TO 456", "MARKSEND 1", "ROUTE 123 TO 456"});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_EQ(ReadFile(Kivran("456.FLS")), Message);
  EXPECT_EQ(Progress(),
            "\rSource  : C:\\INBOUND\\999.FLS"
            "\rMarkSend: C:\\KIVRAN\\1.HLO\r\n"
            "\rSource  : C:\\INBOUND\\123.FLS - C:\\KIVRAN\\456.FLS\r\n"
            "\rChecking: C:\\KIVRAN\\456.FLO\r");
}

TEST_F(RouteMessageTest, NamesOfPunctuationAreReported) {
  WriteFile(Inbound("123.FLS"), Message);
  Control({"ROUTE --- TO 456", "ROUTE 123 TO ..."});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_EQ(Progress(),
            "Error   : Invalid node name in: ROUTE --- TO 456\r\n"
            "Error   : Invalid node name in: ROUTE 123 TO ...\r\n");
  EXPECT_EQ(test::ListDirectory(Kivran("")),
            (std::vector<std::string>{"KIVRAN.CFG", "TALVORTE.CTL"}));
  EXPECT_TRUE(FileExists(Inbound("123.FLS")));
}

TEST_F(RouteMessageTest, TargetThatCannotBeCreatedEndsTheRunAndKeepsTheSource) {
  WriteFile(Inbound("123.FLS"), Message);
  faulty_.MakeNotWritable(Kivran("456.FLS"));
  Control({"ROUTE 123 TO 456", "ROUTE 123 TO 789"});
  EXPECT_EQ(RunFaulty(), 1);
  EXPECT_EQ(Progress(),
            "\rSource  : C:\\INBOUND\\123.FLS\r\nUnable to create: C:\\KIVRAN\\456.FLS\r\n");
  EXPECT_EQ(ReadFile(Inbound("123.FLS")), Message);
  EXPECT_FALSE(FileExists(Kivran("789.FLS")));
}

struct WriteFault {
  const char* name;
  void (*arrange)(FaultyFileSystem&, const std::string& flowFile);
  const char* message;
  bool targetWritten;
};

class RouteWriteFaults : public test::RoutingTest,
                         public ::testing::WithParamInterface<WriteFault> {};

TEST_P(RouteWriteFaults, EndTheRunWithTheSourceKeptAndTheTargetWhole) {
  const WriteFault& fault = GetParam();
  WriteFile(Inbound("123.FLS"), Message);
  WriteFile(Kivran("456.FLS"), Older);
  fault.arrange(faulty_, Kivran("456.FLO"));
  Control({"ROUTE 123 TO 456"});
  EXPECT_EQ(RunFaulty(), 1);
  EXPECT_EQ(Progress(), "\rSource  : C:\\INBOUND\\123.FLS\r\n" + std::string(fault.message) + "\r\n\r\n");
  EXPECT_EQ(ReadFile(Inbound("123.FLS")), Message);
  EXPECT_EQ(ReadFile(Kivran("456.FLS")), fault.targetWritten ? Older + "[END]\r\n" + Message : Older);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RouteWriteFaults,
    ::testing::Values(
        WriteFault{"DiskFull", [](FaultyFileSystem& fs, const std::string&) { fs.SetByteBudget(20); },
                   "Error Writing: C:\\KIVRAN\\456.FLS", false},
        WriteFault{"CommitRefused",
                   [](FaultyFileSystem& fs, const std::string&) { fs.SetCommitsFail(true); },
                   "Error Closing: C:\\KIVRAN\\456.FLS", false},
        WriteFault{"FlowFile",
                   [](FaultyFileSystem& fs, const std::string& flow) { fs.MakeNotWritable(flow); },
                   "Unable to Create: C:\\KIVRAN\\456.FLO", true}),
    [](const ::testing::TestParamInfo<WriteFault>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace talvo::route
