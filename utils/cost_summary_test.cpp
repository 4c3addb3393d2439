// The mail cost summary (M).
#include "utils/cost_summary.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/fd_text_reader.h"
#include "utils/talvou_test_support.h"

namespace talvo::utils {
namespace {

// A mailer call line: the value right-aligned (or as given) in columns 47 to 51.
std::string CallLine(const std::string& stamp, const std::string& phrase,
                     const std::string& value) {
  std::string line = stamp + " " + phrase;
  line.resize(46, ' ');
  return line + value;
}

TEST(CostTotalsTest, ValuesAreReadFromColumns47To51) {
  CostTotals t;
  AddLogLine(t, CallLine("Mar 5 09:07:44", "Time of call in minutes", "   12"));
  AddLogLine(t, CallLine("Mar 5 09:08:00", "Time of call in minutes", "    3"));
  AddLogLine(t, CallLine("Mar 5 09:09:00", "Time of call in minutes", "7    "));  // left-aligned: 0
  AddLogLine(t, CallLine("Mar 5 09:09:30", "Time of call in minutes", "  9"));  // ends at column 49
  AddLogLine(t, "Mar 5 Time of call in minutes");                               // shorter than 47
  AddLogLine(t, CallLine("Mar 5 09:10:00", "Cost of this call", " 1.25"));
  AddLogLine(t, CallLine("Mar 5 09:11:00", "Cost of this call", "   .5"));
  AddLogLine(t, CallLine("Mar 5 09:12:00", "Cost of this call", "  abc"));
  EXPECT_EQ(t.Minutes, 24);
  EXPECT_DOUBLE_EQ(t.Cost, 1.75);
}

TEST(CostTotalsTest, RealNumbersMustBeWhollyNumbers) {
  const std::pair<const char*, double> cases[] = {
      {" 1.25", 1.25}, {"0.5", 0.5}, {"  -2", -2}, {"1e1", 10}, {"", 0},    {" ", 0},
      {"1.2 ", 0},     {"1.2.3", 0}, {".", 0},     {"inf", 0},  {"0x1", 0}, {"1e", 0}};
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ParseRealNumber(text), value) << text;
}

TEST(CostTotalsTest, PeriodRunsFromTheFirstToTheLastStampedLine) {
  CostTotals t;
  for (const char* line :
       {"", "abc", "Mar 5 09:07:44 started by the mailer", "Mar 6 10:00:00 x", ""})
    AddLogLine(t, line);
  EXPECT_EQ(t.StartText, "Mar 5 09:07:44 s");
  EXPECT_EQ(t.EndText, "Mar 6 10:00:00 x");
}

// Logs made of call lines with the phrases anywhere (also beyond the 128
// bytes a line is read as, twice, or both in one line), short and empty
// lines, both line ends, a Ctrl-Z and a last line without its LF: read
// through buffers of many sizes, the whole log gives the sums and the period
// that its lines added one by one give.
TEST(CostTotalsTest, TheWholeLogAddsUpAsItsLinesOneByOne) {
  test::TempDir temp;
  unsigned seed = 4711;
  const auto random = [&seed](unsigned below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  const char* const pieces[] = {"Time of call in minutes", "Cost of this call", " ", "  ", "7",
                                "12", "1.25", ".5", "x", "Mar 5 09:07:44 ", "\r", "Cost of"};
  for (int file = 0; file < 300; ++file) {
    std::string bytes;
    const unsigned lines = random(12);
    for (unsigned n = 0; n < lines; ++n) {
      std::string line;
      const unsigned length = random(4) == 0 ? random(6) : 30 + random(120);
      while (line.size() < length) line += pieces[random(std::size(pieces))];
      if (random(3) == 0 && line.size() > 51) {
        const std::string value = random(2) ? "   12" : " 1.25";
        line.replace(46, 5, value);
      }
      if (random(40) == 0) line += '\x1a';
      bytes += line + (random(2) ? "\r\n" : "\n");
    }
    if (random(3) == 0) bytes += "Mar 9 10:00:00 Cost of this call";
    test::WriteFile("TALVO.LOG", bytes);
    CostTotals expected;
    {
      FdTextReader reader{std::string_view(bytes)};
      std::string line;
      while (reader.ReadLine(line, 128)) AddLogLine(expected, line);
    }
    for (std::size_t bufferSize : {1u, 7u, 64u, 200u, 64u * 1024u}) {
      const int fd = ::open("TALVO.LOG", O_RDONLY);
      ASSERT_GE(fd, 0);
      FdTextReader reader(fd, bufferSize);
      CostTotals totals;
      AddLog(totals, reader);
      const std::string where = "log \"" + bytes + "\", buffer of " + std::to_string(bufferSize);
      ASSERT_EQ(totals.Minutes, expected.Minutes) << where;
      ASSERT_EQ(totals.Cost, expected.Cost) << where;  // added in the same order
      ASSERT_EQ(totals.StartText, expected.StartText) << where;
      ASSERT_EQ(totals.EndText, expected.EndText) << where;
    }
  }
}

using CostSummaryTest = TalvouTest;

TEST_F(CostSummaryTest, SummaryShowsTotalsAndTheAverage) {
  File("TALVO.LOG", {CallLine("Mar 5 09:07:44", "Time of call in minutes", "   12"),
                     CallLine("Mar 5 09:08:00", "Cost of this call", " 1.25"),
                     CallLine("Mar 6 09:07:44", "Time of call in minutes", "    3"),
                     CallLine("Mar 6 09:08:00", "Cost of this call", "  0.5")});
  EXPECT_EQ(Run({"M"}), 0);
  EXPECT_EQ(AfterBanner(),
            "Mail Cost Summary\r\n\r\n\r\n"
            "Log entries begin at .............. Mar 5 09:07:44 T\r\n"
            "Log entries end at ................ Mar 6 09:08:00 C\r\n\r\n"
            "Total minutes for outbound calls ..    15\r\n"
            "Total cost of all outbound calls ..  1.75\r\n"
            "Average call cost per minute ......  0.12\r\n");
}

TEST_F(CostSummaryTest, NoCallsNoAverageAndNoLogNoOutput) {
  File("TALVO.LOG", {"Mar 5 09:07:44 nothing"});
  EXPECT_EQ(Run({"M"}), 0);
  EXPECT_TRUE(
      AfterBanner().ends_with("Total minutes for outbound calls ..     0\r\n"
                              "Total cost of all outbound calls ..  0.00\r\n"));
  RemoveFile("TALVO.LOG");
  fake.console.ClearTranscript();
  EXPECT_EQ(Run({"M"}), 0);
  EXPECT_EQ(AfterBanner(), "");
}

}  // namespace
}  // namespace talvo::utils
