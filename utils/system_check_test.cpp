// The system check (S).
#include <sys/stat.h>

#include "platform/testing/faulty_file_system.h"
#include "utils/program.h"
#include "utils/talvou_test_support.h"

namespace talvo::utils {
namespace {

using SystemCheckTest = TalvouTest;

TEST_F(SystemCheckTest, ReportsEverySectionInOrder) {
  File("TALVO.RAW", {});
  File("TALVOSET", {});  // a program of the suite has no extension here
  File("TOOL.EXE", {});
  File("RUN.BAT", {});
  File("KIVRAN.001", {"m"});
  File("KIVRAN.002", {"m"});
  File("KIVRAN.100", {"m"});
  File("WORK.LIB", {});
  File("KIVRAN.IDX", {"; comment", "12345.FLS,555;2400 ok", "7.FLS no comma"});
  File("TALVO.LOG", {});
  File("tool", {});  // a host program of the directory
  chmod(PathOf("tool").c_str(), 0755);
  File("notes", {});  // not runnable
  File("POLL.SH", {});  // runnable, but no program a DOS name stands for
  chmod(PathOf("POLL.SH").c_str(), 0755);
  fake.commands.SetProgram("TALVOLIB.EXE", "/opt/talvo/bin/TALVOLIB");  // on PATH
  WriteConfig({"FLASHAREA " + area, "NET 12", "NODE 345", "DRIVE D:"});
  EXPECT_EQ(Run({"S", "CHECK"}), 0);
  std::string expected =
      "\r\n---------- System Check:\r\n---------- Checking Basic Files: \r\n"
      "KIVRAN.RAW ... MISSING!\r\nTALVO.RAW ... OK\r\nKIVRAN.CFG ... OK\r\nKIVRAN.IDX ... OK\r\n"
      "TALVO.EXE ... MISSING!\r\nTALVO.OVR ... MISSING!\r\nTALVOI.EXE ... MISSING!\r\n"
      "TALVOY.EXE ... MISSING!\r\nTALVOSET.EXE ... OK\r\n"
      "TALVOLIB.EXE ... OK (/opt/talvo/bin/TALVOLIB)\r\n"
      "TALVOEDT.EXE ... MISSING!\r\nTALVOEVT.EXE ... MISSING!\r\nTALVORM.EXE ... MISSING!\r\n"
      "TALVOEX.EXE ... MISSING!\r\nTALVORTE.EXE ... MISSING!\r\n"
      "\r\n---------- Executable Files in this Directory: \r\nTOOL.EXE\r\ntool\r\n"
      "\r\n---------- Batch Files in this Directory: \r\nRUN.BAT\r\n"
      "\r\n--------- Number of Flash Message in Library: \r\n2 Flash Messages.\r\n"
      "\r\n---------- Private Libraries in Use: \r\nWORK.LIB\r\n"
      "\r\n---------- Checking KIVRAN.IDX:\r\n"
      "Line:   3 -> Missing comma after FLS declaration!\r\n          -> 7.FLS NO COMMA\r\n"
      "Line:   3 -> Missing semicolon after telephone number!\r\n          -> 7.FLS NO COMMA\r\n"
      "Line:   3 -> No baud rate for this entry!\r\n          -> 7.FLS NO COMMA\r\n"
      "\r\n---------- Checking for FLO file consistency:\r\n"
      "\r\n---------- Log Files Located: \r\nTALVO.LOG\r\n"
      "\r\n---------- Drive Mapping:\r\nC: = " + Root() + "\r\nD: = /\r\n";
  EXPECT_EQ(AfterBanner(), expected);
}

TEST_F(SystemCheckTest, FlowFilesLoseRepeatsAndEmptyLinesAndReportMissingFiles) {
  File("A.TXT", {});
  File("12345.FLO", {"A.TXT", "", "a.txt", "A.TXT", "C:\\NONE.TXT"});
  std::vector<std::string> many;
  for (int i = 0; i < 120; ++i) many.push_back("A.TXT" + std::string(i % 60, ' '));
  File("7.FLO", many);
  EXPECT_EQ(Run({"S", "CHECK"}), 0);
  EXPECT_EQ(Read("12345.FLO"), Lines({"A.TXT", "a.txt", "C:\\NONE.TXT"}));
  EXPECT_EQ(Read("7.FLO"), Lines(std::vector<std::string>(many.begin(), many.begin() + 60)));
  const std::string out = AfterBanner();
  const std::string flow = area + "12345.FLO";
  EXPECT_NE(out.find("Checking: " + flow + "\r\nIn FLO file: " + flow +
                     " the file C:\\NONE.TXT not located.\r\nChecking: " + area + "7.FLO\r\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("the file a.txt"), std::string::npos) << "found case-insensitively";
}

TEST_F(SystemCheckTest, FlowFileThatCannotBeRewrittenKeepsItsLines) {
  const std::string old = Lines({"A.TXT", "A.TXT"});
  WriteFile("1.FLO", old);
  File("A.TXT", {});
  FaultyFileSystem faulty(host.fs);
  faulty.SetCommitsFail(true);
  Host broken{faulty, fake.console, fake.clock, fake.env, fake.commands};
  EXPECT_EQ(RunProgram([&] { return utils::Run(broken, {"S", "X"}); }), 0);
  EXPECT_NE(Out().find("Checking: " + area + "1.FLO\r\nCannot Open: " + area + "1.FLO\r\n"),
            std::string::npos);
  EXPECT_EQ(Read("1.FLO"), old);
}

}  // namespace
}  // namespace talvo::utils
