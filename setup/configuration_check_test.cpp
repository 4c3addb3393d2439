#include "setup/configuration_check.h"
#include "setup/program.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/exit.h"
#include "platform/posix_file_system.h"
#include "platform/testing/fake_host.h"
#include "tests/support/test_support.h"

namespace talvo::setup {
namespace {

using test::CrLfLines;
using test::WriteFile;

// A node whose sources are sound; each test spoils one thing.
class ConfigurationCheckTest : public test::TemporaryDirectoryTest {
 protected:
  ConfigurationCheckTest() {
    test::MakeDirectories(temp_ / "MAIL");
    test::MakeDirectories(temp_ / "IN");
    WriteRaw({});
    WriteFile(temp_ / "TALVO.RAW", CrLfLines({"; nodes", "12400.FLS,1-555-0101;9600 Bay [R]", "",
                                      "7100.fls,555;300"}));
  }
  void WriteRaw(const std::vector<std::string>& extra) {
    std::vector<std::string> lines = {"! comment", "SYSTEM Bay", "NET 12", "NODE 345",
                                      "FLASHAREA MAIL", "INBOUND IN\\", "; TRACE", "TERSELOG   ",
                                      "MODEMINITSPEED FAST", "   "};
    lines.insert(lines.end(), extra.begin(), extra.end());
    WriteFile(temp_ / "KIVRAN.RAW", CrLfLines(lines));
    chmod((temp_ / "KIVRAN.RAW").c_str(), 0600);
  }
  int Run() { return RunProgram([this] { return setup::Run(host, {"--check"}); }); }
  std::string Out() { return fake.console.Transcript(); }
  bool Shows(const std::string& line) { return Out().find(line + "\r\n") != std::string::npos; }

  FakeHost fake;
  PosixFileSystem fs{fake.env, temp_.path()};  // its current directory is the node's
  Host host = fake.HostOn(fs);
};

TEST_F(ConfigurationCheckTest, ASoundNodeGivesTheAreasAndNoFault) {
  const std::vector<std::string> before = test::ListDirectory(temp_.path());
  EXPECT_EQ(Run(), 0) << Out();
  EXPECT_EQ(Out(), "\r\nTALVOSET Configuration Check\r\n\r\n"
                   "FLASHAREA MAIL\\ = " + temp_.path() + "/MAIL\r\n"
                   "INBOUND   IN = " + temp_.path() + "/IN\r\n"
                   "\r\nNo faults found.\r\n\r\n");
  EXPECT_EQ(test::ListDirectory(temp_.path()), before);  // nothing written
}

TEST_F(ConfigurationCheckTest, NamesEachUnmatchedLineWithTheNearestKeyword) {
  struct Case {
    std::string line;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"NOOD 42", "\"NOOD 42\" matches no keyword; did you mean NODE?"},
      {"INBOUDN C:\\IN", "\"INBOUDN C:\\IN\" matches no keyword; did you mean INBOUND?"},
      {"FOOBAR yes", "\"FOOBAR yes\" matches no keyword."},
      {"SYSOP=Jan", "\"SYSOP=Jan\" matches no keyword; write \"SYSOP\" followed by one blank and the value."},
      {"node", "\"node\" matches no keyword; write \"NODE\" followed by one blank and the value."},
      {"  BAUD 2400", "\"  BAUD 2400\" begins with a blank; a keyword must begin the line."},
      {"TERSLOG", "\"TERSLOG\" matches no keyword; did you mean TERSELOG?"},
      {"XY", "\"XY\" matches no keyword."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    fake.console.ClearTranscript();
    WriteRaw({c.line});
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(Shows("KIVRAN.RAW line   11: " + c.report)) << Out();
    EXPECT_TRUE(Shows("1 fault found."));
  }
}

TEST_F(ConfigurationCheckTest, ReportsMissingSettingsAndAReadableSource) {
  WriteFile(temp_ / "KIVRAN.RAW", CrLfLines({"SYSTEM Bay", "TRACE"}));
  chmod((temp_ / "KIVRAN.RAW").c_str(), 0640);
  EXPECT_EQ(Run(), 1);
  for (const char* keyword : {"NET", "NODE", "FLASHAREA", "INBOUND"})
    EXPECT_NE(Out().find(std::string("KIVRAN.RAW has no ") + keyword + " line"), std::string::npos);
  EXPECT_TRUE(Shows("KIVRAN.RAW can be read by other users, and it holds passwords: chmod 600 KIVRAN.RAW"));
  EXPECT_TRUE(Shows("5 faults found."));
}

TEST_F(ConfigurationCheckTest, ReportsNodeListFaultsByLine) {
  WriteFile(temp_ / "TALVO.RAW", CrLfLines({"12400.FLS,1-555;9600", "12400 1-555;2400", "12401.FLS 555;2400",
                                    "12402.FLS,555;4800", "12403.FLS,555;", "12400.fls,2;300",
                                    "12404.FLS,555;24000"}));
  EXPECT_EQ(Run(), 1);
  const std::string allowed = "; allowed are 300, 1200, 2400, 9600 and 19200.";
  EXPECT_TRUE(Shows("TALVO.RAW line    2: no .FLS name, so no node: 12400 1-555;2400"));
  EXPECT_TRUE(Shows("TALVO.RAW line    2: no comma after the node's name."));
  EXPECT_TRUE(Shows("TALVO.RAW line    3: Missing comma after FLS declaration!"));
  EXPECT_TRUE(Shows("TALVO.RAW line    4: baud rate 4800 is not allowed" + allowed));
  EXPECT_TRUE(Shows("TALVO.RAW line    5: no baud rate after the \";\"" + allowed));
  EXPECT_TRUE(Shows("TALVO.RAW line    6: another entry for 12400.FLS (first on line 1)."));
  EXPECT_TRUE(Shows("TALVO.RAW line    7: baud rate 24000 is not allowed" + allowed));
  EXPECT_TRUE(Shows("7 faults found."));
}

// The node's name before ".FLS" names its outbound files: a typed address
// or a path would put its flow file elsewhere.
TEST_F(ConfigurationCheckTest, ReportsNodeNamesThatAreNoBaseNames) {
  const std::vector<std::string> names{"12/400.FLS", "..\\X.FLS", "123456789.FLS", " 12400.FLS", ".FLS"};
  std::vector<std::string> lines{"12345.FLS,1;2400", "ABC.FLS,1;2400"};
  for (const std::string& name : names) lines.push_back(name + ",1;2400");
  WriteFile(temp_ / "TALVO.RAW", CrLfLines(lines));
  EXPECT_EQ(Run(), 1);
  for (std::size_t n = 0; n < names.size(); ++n) {
    SCOPED_TRACE(names[n]);
    EXPECT_TRUE(Shows("TALVO.RAW line    " + std::to_string(n + 3) + ": \"" + names[n] +
                      "\" is no node name: 1 to 8 letters and digits, net and node joined (12/400 is 12400)."));
  }
  EXPECT_FALSE(Shows("\"12345.FLS\" is no node name"));
  EXPECT_FALSE(Shows("\"ABC.FLS\" is no node name"));
  EXPECT_TRUE(Shows("5 faults found."));
}

TEST_F(ConfigurationCheckTest, ReportsMissingSourcesAndAreas) {
  std::remove((temp_ / "TALVO.RAW").c_str());
  rmdir((temp_ / "IN").c_str());
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Shows("TALVO.RAW not located!"));
  EXPECT_TRUE(Shows("INBOUND   IN = " + temp_.path() + "/IN  (no such directory)"));

  std::remove((temp_ / "KIVRAN.RAW").c_str());
  fake.console.ClearTranscript();
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Shows("KIVRAN.RAW not located!"));
  EXPECT_EQ(Out().find("FLASHAREA"), std::string::npos);
}

}  // namespace
}  // namespace talvo::setup
