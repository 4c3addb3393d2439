// The configuration readers, start-up and log against files in a temporary
// Kivran area.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/core_start.h"
#include "core/node_index.h"
#include "core/scramble.h"
#include "core/short_config.h"
#include "core/status_files.h"
#include "platform/exit.h"
#include "platform/testing/fake_host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CrLfLines;

LocalTime At(int hour, int minute, int second = 0) {
  LocalTime t;
  t.year = 1991;
  t.month = 3;
  t.day = 5;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

class CoreHostTest : public test::NodeTest {
 protected:
  CoreHostTest() { fake.clock.Set(At(9, 7, 44)); }

  int ExitCodeOf(const std::function<void()>& body) {
    return RunProgram([&body] {
      body();
      return 0;
    });
  }

  FixedClock& clock = fake.clock;
};

TEST_F(CoreHostTest, LoadConfigReadsScrambledFileAndCompanions) {
  WriteConfig({"system Harbour", "BAUD 2400", "LOCKBAUD 9600", "NET 12", "NODE 345",
               "INBOUND C:\\IN\\", "CHATPASS x", "MESSAGELINE Hi ~there"});
  WriteFile("TALVO.URG", "Urgent first line\r\nsecond\r\n");
  WriteFile("TALVO.SES", CrLfLines({"a", "b", "7", "c", "d", "x"}));
  WriteFile("TALVO.MNU", "");
  WriteFile("TALVOEDT", "#!/bin/sh\n");
  WriteFile("FLASH.TXT", "left over");
  ConfigSettings s;
  LoadConfig(host, s);
  EXPECT_EQ(s.SystemName, std::string(7, ' ') + "HARBOUR" + std::string(6, ' '));
  EXPECT_EQ(s.PlainSystemName, "HARBOUR");
  EXPECT_EQ(s.LineSpeed, 9600);
  EXPECT_EQ(s.CurrentSpeed, 9600);
  EXPECT_EQ(s.PortNumber, 1);
  EXPECT_EQ(s.OwnMessageFile, "C:\\IN\\12345.FLS");
  EXPECT_FALSE(s.NoChatPassword);
  EXPECT_EQ(s.MessageLine, "Hi ~there");
  EXPECT_EQ(s.UrgentLine, "Urgent first line");
  EXPECT_EQ(s.SesFileEntries[0].number, 7);
  EXPECT_EQ(s.SesFileEntries[1].first, "c");
  EXPECT_EQ(s.SesFileEntries[1].number, 0);
  EXPECT_TRUE(s.MenuFilePresent);
  EXPECT_EQ(s.EditorCommand, "TALVOEDT.EXE");
  EXPECT_FALSE(s.PackerPresent);
  EXPECT_FALSE(FileExists("FLASH.TXT"));
}

TEST_F(CoreHostTest, LoadConfigDefaultsAndMissingFile) {
  WriteConfig({"LOCKBAUD 0", "BAUD 1200"});
  ConfigSettings s;
  LoadConfig(host, s);
  EXPECT_EQ(s.LineSpeed, 1200);
  EXPECT_EQ(s.SpeedText, "1200");
  EXPECT_EQ(s.PlainSystemName, "TALVO V.E.L.D.O.");
  EXPECT_TRUE(s.NoChatPassword);
  EXPECT_EQ(s.EditorCommand, "");

  ClearKivranArea();
  EXPECT_EQ(ExitCodeOf([&] { LoadConfig(host, s); }), 1);
  EXPECT_TRUE(console.ShowsText("  Unable to open or process KIVRAN.CFG. configuration file."));
}

TEST_F(CoreHostTest, ShortReaderVariants) {
  WriteConfig({"flasharea c:\\talvo", "INBOUND C:\\MAIL\\IN\\", "SYSTEM abc", "NET 12",
               "NODE 345", "!NODE 9", "NETWORK 7"});
  const ShortConfig u = LoadShortConfig(host, ShortConfigVariant::Utilities);
  EXPECT_EQ(u.FlashArea, "C:\\TALVO\\");
  EXPECT_EQ(u.InboundArea, "C:\\MAIL\\IN");
  EXPECT_EQ(u.SystemName, "ABC");
  EXPECT_EQ(u.SysopName, "SysOp");
  EXPECT_EQ(u.NodeText, "345");
  EXPECT_EQ(u.NetText, "12");
  EXPECT_EQ(u.OwnMessageName, "");
  const ShortConfig r = LoadShortConfig(host, ShortConfigVariant::Routing);
  EXPECT_EQ(r.InboundArea, "C:\\MAIL\\IN\\");
  EXPECT_EQ(r.OwnMessageName, "12345.FLS");
  EXPECT_EQ(r.SysopName, "");
}

TEST_F(CoreHostTest, ShortReaderFailures) {
  EXPECT_EQ(ExitCodeOf([&] { LoadShortConfig(host, ShortConfigVariant::Utilities); }), 1);
  EXPECT_EQ(console.TranscriptLines(),
            (std::vector<std::string>{"", "  Unable to open KIVRAN.CFG.",
                                      "  There appears to be an error in your KIVRAN.CFG file.",
                                      "  Please check this file and try again.", ""}));
  console.ClearTranscript();
  WriteFile("KIVRAN.CFG", "SYSTEM plain file\r\n");  // no areas at all: equal
  EXPECT_EQ(ExitCodeOf([&] { LoadShortConfig(host, ShortConfigVariant::Routing); }), 1);
  EXPECT_EQ(console.Transcript(), "\r\nTALVO Area and Inbound Area CANNOT be the same!\r\n\r\n");
  WriteConfig({"FLASHAREA C:\\A", "INBOUND C:\\A\\"});
  EXPECT_EQ(ExitCodeOf([&] { LoadShortConfig(host, ShortConfigVariant::Routing); }), 1);
  WriteConfig({"FLASHAREA C:\\A", "INBOUND C:\\B\\"});
  EXPECT_EQ(ExitCodeOf([&] { LoadShortConfig(host, ShortConfigVariant::Routing); }), 0);
}

TEST_F(CoreHostTest, WriteLogAppendsEchoesAndHonoursTerseLog) {
  WriteFile("TALVO.LOG", "Mar 4 23:00:00 earlier line\r\n");
  CoreState state;
  state.LogOpen = true;
  WriteLog(host, state, "* Session Terminated");
  WriteLog(host, state, "plain line");
  state.Config.TerseLog = true;
  WriteLog(host, state, "quiet line");
  WriteLog(host, state, "has a * inside");
  EXPECT_EQ(ReadFile("TALVO.LOG"),
            CrLfLines({"Mar 4 23:00:00 earlier line", "Mar 5 09:07:44 * Session Terminated",
                       "Mar 5 09:07:44 plain line", "Mar 5 09:07:44 has a * inside"}));
  const int row = console.RowOf("* Session Terminated");
  ASSERT_GT(row, 0);
  EXPECT_EQ(console.RowText(row).substr(0, 32), " 09:07:44  * Session Terminated ");
  EXPECT_EQ(console.Cell(2, row).foreground, colour::White);
  EXPECT_EQ(console.Cell(2, row).background, colour::Blue);
  EXPECT_EQ(console.Cell(12, row).foreground, colour::LightGrey);
  EXPECT_EQ(console.Cell(12, row).background, colour::Black);
  EXPECT_FALSE(console.ShowsText("plain line"));
}

// Texts from other nodes reach the log without their control bytes.
TEST_F(CoreHostTest, WriteLogTurnsControlBytesIntoQuestionMarks) {
  CoreState state;
  state.LogOpen = true;
  WriteLog(host, state, std::string("  TALVOEX: ECHO \x1b]2;x\x07 tab\there\x7f\r\x00" "end", 37));
  EXPECT_EQ(ReadFile("TALVO.LOG"), CrLfLines({"Mar 5 09:07:44   TALVOEX: ECHO ?]2;x? tab\there???end"}));
}

TEST_F(CoreHostTest, FailedLogWriteKeepsEarlierLines) {
  WriteFile("TALVO.LOG", "Mar 4 23:00:00 earlier line\r\n");
  FaultyFileSystem full(nodeFs);
  Host fullHost{full, console, clock, fake.env, fake.commands};
  CoreState state;
  state.LogOpen = true;
  full.SetByteBudget(5);
  WriteLog(fullHost, state, "lost line");
  full.ClearByteBudget();
  WriteLog(fullHost, state, "next line");
  const std::string log = ReadFile("TALVO.LOG");
  EXPECT_TRUE(log.starts_with("Mar 4 23:00:00 earlier line\r\n"));
  EXPECT_TRUE(log.ends_with("Mar 5 09:07:44 next line\r\n"));
}

TEST_F(CoreHostTest, StartCoreChecksAreasAndLoadsEvents) {
  EXPECT_EQ(ExitCodeOf([&] { CheckMailerDirectory(host); }), 1);
  EXPECT_TRUE(console.ShowsText("TALVO.OVR not located in this directory.  Halting."));

  WriteFile("TALVO.CUR", "3\r\n4\r\n");
  WriteConfig({"SYSTEM X"});
  CoreState state;
  EXPECT_EQ(ExitCodeOf([&] { StartCore(host, state); }), 1);
  EXPECT_EQ(ReadFile("TALVO.LOG"),
            CrLfLines({"Mar 5 09:07:44 * Fatal Error in KIVRAN.CFG - no areas declared",
                       "Mar 5 09:07:44 * Session Terminated"}));
  EXPECT_EQ(ReadFile("TALVO.CUR"), "3\r\n4\r\n");

  WriteConfig({"INBOUND C:\\IN"});
  std::vector<std::string> events;
  for (int i = 1; i <= 30; ++i) events.push_back("10:" + std::to_string(10 + i) + " EVENT" + std::to_string(i));
  events.insert(events.begin(), {"!10:16 comment", "", "09:59 EARLY", "10:15 NOW", "10:16 LATER"});
  WriteFile("TALVO.EVT", CrLfLines(events));
  clock.Set(At(10, 15));
  CoreState started;
  EXPECT_EQ(ExitCodeOf([&] { StartCore(host, started); }), 0);
  EXPECT_EQ(started.Config.FlashArea, "C:\\IN");
  EXPECT_EQ(started.EventCount, 24);
  EXPECT_TRUE(started.EventTable[0].EventDone);
  EXPECT_TRUE(started.EventTable[1].EventDone);
  EXPECT_FALSE(started.EventTable[2].EventDone);
  EXPECT_EQ(started.EventTable[23].EventCommand, "EVENT30");
}

TEST_F(CoreHostTest, EventFileWithoutExtensionIsNotTheProgram) {
  WriteFile("TALVOEVT", "\x7f" "ELF binary");
  WriteFile("TALVO.EVT", "23:00 REAL\r\n");
  CoreState state;
  LoadEvents(host, state);
  ASSERT_EQ(state.EventCount, 1);
  EXPECT_EQ(state.EventTable[0].EventCommand, "REAL");
  WriteFile("TALVOEVT", "22:00 PREFERRED\r\n");
  LoadEvents(host, state);
  EXPECT_EQ(state.EventTable[0].EventCommand, "PREFERRED");
}

TEST_F(CoreHostTest, MailerStatusFile) {
  WriteFile("TALVO.CUR", CrLfLines({"12", "x", "Last out", "Last in", "Mail", "1"}));
  MailerStatus status;
  ASSERT_TRUE(ReadMailerStatus(host, status));
  EXPECT_EQ(status.CallsIn, 12);
  EXPECT_EQ(status.CallsOut, 0);
  EXPECT_EQ(status.MailInfo, "Mail");
  EXPECT_EQ(status.StatusFlag, "1");
}

// The findings gathered while the index is written are reported as the check
// of the written index reports them; past their limit they say so, and the
// file is checked instead.
TEST_F(CoreHostTest, IndexFindingsReportWhatTheCheckOfTheFileReports) {
  WriteFile("TALVO.RAW", "! comment\r\n1.fls,1;2400 sound\r\nnote only\r\n2.FLS 1-555\r\n"
                         "3.Fls,1;2401 slow\n\r\n" + std::string(80, 'x') + ".FLS,1;300\r\nlast.fls");
  const auto progress = [this](int number) { console.Write("[" + std::to_string(number) + "]"); };
  for (std::size_t limit : {0u, 1u, 3u, 4u, 100u}) {  // four lines are faulty
    NodeIndexFindings findings(limit);
    std::vector<std::string> flowLines;
    std::string flowLine;
    ASSERT_EQ(BuildNodeIndex(host, "TALVO.RAW", "KIVRAN.IDX",
                             [&](std::string_view line) {
                               findings.Add(line);
                               if (FlowListLine(line, flowLine)) flowLines.push_back(flowLine);
                             }),
              BuildResult::Done);
    EXPECT_EQ(findings.Complete(), limit >= 4) << limit;
    console.ClearTranscript();
    ASSERT_TRUE(CheckNodeIndex(host, "KIVRAN.IDX", progress));
    const std::string fromFile = console.Transcript();
    ASSERT_NE(fromFile.find("Line:   3 -> Missing comma"), std::string::npos) << fromFile;
    ASSERT_NE(fromFile.find("          -> 3.FLS,1;2401 SLOW"), std::string::npos) << fromFile;
    if (findings.Complete()) {
      console.ClearTranscript();
      findings.Report(console, progress);
      EXPECT_EQ(console.Transcript(), fromFile) << limit;
    }
    ASSERT_EQ(BuildFlowList(host), BuildResult::Done);
    std::string listed;
    for (const std::string& line : flowLines) listed += line + "\r\n";
    EXPECT_EQ(ReadFile("TALVO.KEY"), listed);
  }
}

TEST_F(CoreHostTest, BuildersKeepTheOldFileWhenTheSourceIsMissing) {
  WriteFile("KIVRAN.IDX", "old");
  EXPECT_EQ(BuildNodeIndex(host), BuildResult::SourceMissing);
  EXPECT_EQ(ReadFile("KIVRAN.IDX"), "old");
  EXPECT_FALSE(CheckNodeIndex(host, "MISSING.IDX"));
}

}  // namespace
}  // namespace talvo
