// Node index lookups and outbound files in a temporary Kivran area.
#include "core/outbound_files.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CrLfLines;

class OutboundFilesTest : public test::NodeTest {
 protected:
  void Index(const std::vector<std::string>& lines) { WriteFile("KIVRAN.IDX", CrLfLines(lines)); }
  std::vector<std::string> Search(std::string_view text) {
    std::vector<std::string> found;
    SearchNodeIndex(host, text, [&found](const std::string& line) {
      found.push_back(line);
      return true;
    });
    return found;
  }

  FaultyFileSystem faulty{host.fs};
  Host broken{faulty, fake.console, fake.clock, fake.env, fake.commands};
};

TEST_F(OutboundFilesTest, MarkersCountInEitherCaseAndTheCommandSitsBetweenBraces) {
  const NodeIndexEntry e = ParseNodeIndexEntry("12345.FLS,555;2400 Harbour [r] [s] [x] {dir c:}");
  EXPECT_TRUE(e.Receipts);
  EXPECT_TRUE(e.Status);
  EXPECT_TRUE(e.Extended);
  EXPECT_FALSE(e.Programming);
  EXPECT_FALSE(e.Alarm);
  EXPECT_EQ(e.ExtendedCommand, "DIR C:");
  EXPECT_EQ(ParseNodeIndexEntry("1.FLS,5;300 [X] }x{").ExtendedCommand, "");
  EXPECT_EQ(ParseNodeIndexEntry("1.FLS,5;300 {x}").ExtendedCommand, "") << "no [X]";
}

TEST_F(OutboundFilesTest, LookupByFileNameComparesWithCaseAndSkipsCommalessLines) {
  EXPECT_EQ(FindEntryByFileName(host, "12345"), std::nullopt) << "no index";
  Index({"12345.FLS no comma", "12345.fls,1;2400 lower", std::string(300, 'x'), "\x01\x02,\xff",
         "12345.FLS,555;2400 Harbour", "12345.FLS,666;300 later"});
  const auto found = FindEntryByFileName(host, "12345");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Line, "12345.FLS,555;2400 Harbour");
  EXPECT_EQ(FindEntryByFileName(host, "1234"), std::nullopt);
}

TEST_F(OutboundFilesTest, LookupByKeyIsUpperCaseAndFromTheLineStart) {
  Index({"x12345.FLS,1;300", "12345.fls,555;2400 Harbour [r]"});
  const auto found = FindEntryByKey(host, "12345.FLS");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Line, "12345.FLS,555;2400 HARBOUR [R]");
  EXPECT_TRUE(found->Receipts);
  EXPECT_EQ(FindEntryByKey(host, ""), std::nullopt);
}

TEST_F(OutboundFilesTest, SearchListsEveryLineHoldingTheText) {
  EXPECT_FALSE(SearchNodeIndex(host, ";", [](const std::string&) { return true; }));
  Index({"1.FLS,5;300 harbour", "2.FLS,6;1200 Hill", "no entry"});
  EXPECT_EQ(Search(";"), (std::vector<std::string>{"1.FLS,5;300 HARBOUR", "2.FLS,6;1200 HILL"}));
  EXPECT_EQ(Search("hill"), (std::vector<std::string>{"2.FLS,6;1200 HILL"}));
  EXPECT_TRUE(Search("").empty());
  int calls = 0;
  SearchNodeIndex(host, ";", [&calls](const std::string&) { return ++calls < 1; });
  EXPECT_EQ(calls, 1) << "a false answer stops the search";
}

TEST_F(OutboundFilesTest, HoldingRewritesTheFlowFileInUpperCaseWithTheNewPathLast) {
  WriteFile("12345.FLO", CrLfLines({"C:\\KIVRAN\\12345.FLS", "c:\\files\\a.txt"}));
  EXPECT_EQ(ReplaceFlowEntry(host, "12345.FLO", "12345.fls", "C:\\KIVRAN\\12345.HLO"),
            FlowRewrite::Done);
  EXPECT_EQ(ReadFile("12345.FLO"), CrLfLines({"C:\\FILES\\A.TXT", "C:\\KIVRAN\\12345.HLO"}));
}

TEST_F(OutboundFilesTest, FlowRewriteOfALongFileKeepsEveryLine) {
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) lines.push_back("C:\\F\\FILE" + std::to_string(i) + ".TXT");
  lines.insert(lines.begin() + 120, "C:\\KIVRAN\\7.FLS");
  WriteFile("7.FLO", CrLfLines(lines));
  ASSERT_EQ(ReplaceFlowEntry(host, "7.FLO", "7.FLS", "C:\\KIVRAN\\7.HLO"), FlowRewrite::Done);
  lines.erase(lines.begin() + 120);
  lines.push_back("C:\\KIVRAN\\7.HLO");
  EXPECT_EQ(ReadFile("7.FLO"), CrLfLines(lines));
}

TEST_F(OutboundFilesTest, FlowRewriteFailuresLeaveTheFlowFileAsItWas) {
  EXPECT_EQ(ReplaceFlowEntry(host, "9.FLO", "9.FLS", "9.HLO"), FlowRewrite::FlowFileMissing);
  EXPECT_FALSE(FileExists("9.FLO"));
  const std::string old = CrLfLines({"C:\\K\\9.FLS"});
  WriteFile("9.FLO", old);
  faulty.SetCommitsFail(true);
  EXPECT_EQ(ReplaceFlowEntry(broken, "9.FLO", "9.FLS", "9.HLO"), FlowRewrite::NotWritten);
  EXPECT_EQ(ReadFile("9.FLO"), old);
}

TEST_F(OutboundFilesTest, AMovingMessageFileIsListedUnderBothNamesWhileItMoves) {
  WriteFile("12345.FLO", CrLfLines({"C:\\KIVRAN\\12345.FLS", "c:\\files\\a.txt"}));
  std::string during;
  const auto moved =
      MoveWithFlowEntry(host, "12345.FLO", "12345.fls", "C:\\KIVRAN\\12345.HLO", [&] {
        during = ReadFile("12345.FLO");
        return true;
      });
  EXPECT_EQ(moved, FlowRewrite::Done);
  EXPECT_EQ(during, CrLfLines({"C:\\KIVRAN\\12345.FLS", "c:\\files\\a.txt",
                               "C:\\KIVRAN\\12345.HLO"}));
  EXPECT_EQ(ReadFile("12345.FLO"), CrLfLines({"C:\\FILES\\A.TXT", "C:\\KIVRAN\\12345.HLO"}));
}

TEST_F(OutboundFilesTest, AMoveEndsWithTheLinesOfTheFlowRewrite) {
  // Listed under the new name already, and an area whose name holds the old
  // one.
  const std::string lines = CrLfLines({"C:\\K\\7.HLO", "C:\\K\\7.fls", "x", "C:\\7.FLS\\1.ZIP"});
  WriteFile("A.FLO", lines);
  WriteFile("B.FLO", lines);
  ASSERT_EQ(ReplaceFlowEntry(host, "A.FLO", "7.FLS", "C:\\7.FLS\\7.HLO"), FlowRewrite::Done);
  ASSERT_EQ(MoveWithFlowEntry(host, "B.FLO", "7.FLS", "C:\\7.FLS\\7.HLO", [] { return true; }),
            FlowRewrite::Done);
  EXPECT_EQ(ReadFile("B.FLO"), ReadFile("A.FLO"));
  EXPECT_EQ(ReadFile("B.FLO"), CrLfLines({"C:\\K\\7.HLO", "X", "C:\\7.FLS\\7.HLO"}));
}

TEST_F(OutboundFilesTest, AMoveThatFailsOrCannotBeListedLeavesTheFlowFileAsItWas) {
  const std::string old = "C:\\K\\9.FLS\r\nlast line without its end";
  WriteFile("9.FLO", old);
  EXPECT_EQ(MoveWithFlowEntry(host, "9.FLO", "9.FLS", "C:\\K\\9.HLO", [] { return false; }),
            std::nullopt);
  EXPECT_EQ(ReadFile("9.FLO"), old);
  faulty.SetCommitsFail(true);
  bool moved = false;
  EXPECT_EQ(MoveWithFlowEntry(broken, "9.FLO", "9.FLS", "C:\\K\\9.HLO", [&] { return moved = true; }),
            FlowRewrite::NotWritten);
  EXPECT_FALSE(moved) << "the message file stays where its flow line names it";
  EXPECT_EQ(ReadFile("9.FLO"), old);
}

TEST_F(OutboundFilesTest, WithoutAFlowFileTheMessageFileMovesAllTheSame) {
  bool moved = false;
  EXPECT_EQ(MoveWithFlowEntry(host, "9.FLO", "9.FLS", "C:\\K\\9.HLO", [&] { return moved = true; }),
            FlowRewrite::FlowFileMissing);
  EXPECT_TRUE(moved);
  EXPECT_FALSE(FileExists("9.FLO"));
  EXPECT_EQ(MoveWithFlowEntry(host, "9.FLO", "9.FLS", "C:\\K\\9.HLO", [] { return false; }),
            std::nullopt);
}

TEST_F(OutboundFilesTest, AppendingJoinsMessagesWithAnEndLine) {
  ASSERT_EQ(AppendOutboundMessage(host, "1.FLS", {"first"}), OutboundAppend::Done);
  EXPECT_EQ(ReadFile("1.FLS"), CrLfLines({"first"}));
  ASSERT_EQ(AppendOutboundMessage(host, "1.FLS", {"second", "x"}), OutboundAppend::Done);
  EXPECT_EQ(ReadFile("1.FLS"), CrLfLines({"first", "[END]", "second", "x"}));
}

TEST_F(OutboundFilesTest, AppendingAfterAnUnendedLastLineOrACtrlZKeepsTheMessagesApart) {
  WriteFile("1.HLO", "held\r\nlast line\x1a");
  WriteFile("1.FLS", "new\nmessage");
  ASSERT_EQ(AppendOutboundMessageFile(host, "1.HLO", "1.FLS"), OutboundAppend::Done);
  EXPECT_EQ(ReadFile("1.HLO"), CrLfLines({"held", "last line", "[END]", "new", "message"}));
  EXPECT_EQ(AppendOutboundMessageFile(host, "1.HLO", "NONE.FLS"), OutboundAppend::SourceUnreadable);
}

TEST_F(OutboundFilesTest, FailedAppendLeavesTheMessageFileUnchanged) {
  const std::string old = CrLfLines({"old"});
  WriteFile("1.FLS", old);
  faulty.SetByteBudget(3);
  EXPECT_EQ(AppendOutboundMessage(broken, "1.FLS", {"new message"}), OutboundAppend::NotWritten);
  EXPECT_EQ(ReadFile("1.FLS"), old);
}

TEST_F(OutboundFilesTest, TidyingDropsRepeatsAndEmptyLinesOfAFlowFileOfAnyLength) {
  std::vector<std::string> lines{"A", "B", "A", "", "B", "a"};
  std::vector<std::string> expected{"A", "B", "a"};
  for (int i = 0; i < 80; ++i) {
    lines.push_back("F" + std::to_string(i));
    lines.push_back("F" + std::to_string(i / 2));
    expected.push_back("F" + std::to_string(i));
  }
  // F0..F79 each first appear in order; the halves repeat earlier ones.
  WriteFile("1.FLO", CrLfLines(lines));
  const FlowTidyResult tidied = TidyFlowFile(host, "1.FLO");
  EXPECT_TRUE(tidied.Written);
  EXPECT_EQ(tidied.Lines, expected);
  EXPECT_EQ(ReadFile("1.FLO"), CrLfLines(expected));
  EXPECT_FALSE(TidyFlowFile(host, "NONE.FLO").Opened);
}

TEST_F(OutboundFilesTest, ATidyFlowFileIsNotWrittenAgain) {
  WriteFile("1.FLO", CrLfLines({"C:\\KIVRAN\\1.FLS", "A.TXT"}));
  // A replacement that would fail shows whether the file is written.
  faulty.SetCommitsFail(true);
  const FlowTidyResult tidied = TidyFlowFile(broken, "1.FLO");
  EXPECT_TRUE(tidied.Written);
  EXPECT_EQ(tidied.Lines, (std::vector<std::string>{"C:\\KIVRAN\\1.FLS", "A.TXT"}));
  // Not tidy: a line without CR LF at the end, or a lone LF, is written again.
  for (const std::string untidy : {"A.TXT\r\nB.TXT", "A.TXT\nB.TXT\r\n", "A.TXT\r\n\r\n"}) {
    WriteFile("2.FLO", untidy);
    EXPECT_FALSE(TidyFlowFile(broken, "2.FLO").Written) << untidy;
    EXPECT_EQ(ReadFile("2.FLO"), untidy);
  }
}

}  // namespace
}  // namespace talvo
