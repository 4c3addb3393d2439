// The system check and the mail cost summary of the built TALVOU, with the
// output redirected as a user pipes it to a file.
#include "tests/e2e/talvou_node.h"

namespace talvo {
namespace {

using TalvouCheck = TalvouNode;

TEST_F(TalvouCheck, SystemCheckOfTheSampleNodeTidiesItsFlowFiles) {
  std::vector<std::string> flow;
  for (int i = 0; i < 70; ++i) flow.push_back("C:\\KIVRAN\\F" + std::to_string(i % 60) + ".TXT");
  flow.insert(flow.begin() + 10, "");
  Write("12400.FLO", flow);
  Write("F0.TXT", {"x"});
  Write("12400.FLS", {"m"});

  const test::RunResult run = Talvou({"S", "CHECK"});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  const std::string& out = run.out;
  EXPECT_EQ(out.find("\r\nTALVOU System Check...\r\n\r\n" + std::string(Banner) +
                     "\r\n---------- System Check:\r\n---------- Checking Basic Files: \r\n"
                     "KIVRAN.RAW ... OK\r\nTALVO.RAW ... OK\r\nKIVRAN.CFG ... OK\r\n"
                     "KIVRAN.IDX ... OK\r\nTALVO.EXE ... MISSING!\r\nTALVO.OVR ... OK\r\n"),
            0u)
      << out;
  EXPECT_NE(out.find("\r\n--------- Number of Flash Message in Library: \r\n2 Flash Messages.\r\n"),
            std::string::npos);
  EXPECT_NE(
      out.find("\r\n---------- Checking KIVRAN.IDX:\r\n\r\n"
               "---------- Checking for FLO file consistency:\r\n"
               "Checking: C:\\KIVRAN\\12400.FLO\r\n"
               "In FLO file: C:\\KIVRAN\\12400.FLO the file C:\\KIVRAN\\F1.TXT not located.\r\n"),
      std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with(
      "In FLO file: C:\\KIVRAN\\12400.FLO the file C:\\KIVRAN\\F59.TXT not located.\r\n"
      "\r\n---------- Log Files Located: \r\n"
      "\r\n---------- Drive Mapping:\r\nC: = " + temp_.path() + "\r\n"))
      << out;
  flow.erase(flow.begin() + 10);
  flow.resize(60);
  EXPECT_EQ(Read("12400.FLO"), Lines(flow)) << "every distinct line stays, in its order";
}

TEST_F(TalvouCheck, CostSummaryOfTheMailerLog) {
  const auto call = [](const std::string& stamp, const std::string& phrase,
                       const std::string& value) {
    std::string line = stamp + " " + phrase;
    line.resize(46, ' ');
    return line + value;
  };
  Write("TALVO.LOG",
        {"", "Mar 4 21:15:02 Begin, TALVO",
         call("Mar 4 21:20:10", "Time of call in minutes", "   12"),
         call("Mar 4 21:20:10", "Cost of this call", " 1.25"),
         call("Mar 5 02:00:31", "Time of call in minutes", "    3"),
         call("Mar 5 02:00:31", "Cost of this call", "  0.5"), "Mar 5 02:01:00 End", ""});
  const test::RunResult run = Talvou({"M"});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(run.out, std::string(Banner) +
                         "Mail Cost Summary\r\n\r\n\r\n"
                         "Log entries begin at .............. Mar 4 21:15:02 B\r\n"
                         "Log entries end at ................ Mar 5 02:01:00 E\r\n\r\n"
                         "Total minutes for outbound calls ..    15\r\n"
                         "Total cost of all outbound calls ..  1.75\r\n"
                         "Average call cost per minute ......  0.12\r\n");
}

}  // namespace
}  // namespace talvo
