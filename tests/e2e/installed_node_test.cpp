// The suite as an operator gets it: installed into a prefix, the programs
// only on PATH, a node made by talvo-newnode, and every program's main job
// run on that node.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/caller_dialogue.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

bool Built(const std::string& program) { return fs::exists(test::BuiltProgram(program)); }

class InstalledNode : public test::TemporaryDirectoryTest {
 protected:
  // Installs the build once for the whole suite of tests.
  static void SetUpTestSuite() {
    prefix_ = new test::TemporaryDirectory();
    test::RunOptions options;
    options.arguments = {"--install", fs::path(TALVO_BIN_DIR).parent_path().string(), "--prefix",
                         prefix_->path()};
    options.workingDirectory = prefix_->path();
    options.timeoutMs = 60000;
    const test::RunResult run = test::RunHostProgram(TALVO_CMAKE_COMMAND, options);
    ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }

  static std::string Prefix(const std::string& name = "") { return prefix_->path() + "/" + name; }

  // Runs an installed program by its lower-case link; the suite's programs
  // are on PATH only (not beside the test).
  test::RunResult Run(const std::string& program, std::vector<std::string> arguments,
                      const std::string& input = "") {
    test::RunOptions options;
    options.arguments = std::move(arguments);
    options.workingDirectory = temp_ / "node/KIVRAN";
    options.setEnvironment = {{"PATH", Prefix("bin") + ":/usr/bin:/bin"},
                              {"TALVO_DRIVE_C", temp_ / "node"}};
    options.unsetEnvironment = {"COMSPEC"};
    options.input = input;
    return test::RunHostProgram(Prefix("bin/" + program), options);
  }
  std::string Kivran(const std::string& name) { return temp_ / ("node/KIVRAN/" + name); }

  static test::TemporaryDirectory* prefix_;
};

test::TemporaryDirectory* InstalledNode::prefix_ = nullptr;

TEST_F(InstalledNode, PutsProgramsLinksHelpersAndManualsInTheirPlaces) {
  for (const char* program : {"TALVOSET", "TALVOEVT", "TALVOMDM", "TALVOU", "TALVORTE", "TALVOCON",
                              "TALVOEX", "TALVOPAC", "TALVOLIB", "TALVORM", "TALVOARC", "TALVOEDT"}) {
    if (!Built(program)) continue;
    std::string lower = program;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    SCOPED_TRACE(program);
    EXPECT_TRUE(fs::is_regular_file(Prefix("bin/") + program));
    EXPECT_EQ(fs::read_symlink(Prefix("bin/") + lower), program);
    EXPECT_TRUE(fs::is_regular_file(Prefix("share/man/man1/" + lower + ".1")));
  }
  EXPECT_TRUE(fs::is_regular_file(Prefix("share/man/man7/talvo.7")));
  EXPECT_TRUE(fs::is_regular_file(Prefix("share/man/man1/talvo-newnode.1")));
  for (const char* archiver : {"PKZIP", "PKUNZIP", "LHARC", "ARCA", "ARCE", "archiver-common.sh"}) {
    EXPECT_TRUE(fs::is_regular_file(Prefix("libexec/talvo/") + archiver)) << archiver;
    EXPECT_FALSE(fs::exists(Prefix("bin/") + archiver)) << archiver;
  }
}

TEST_F(InstalledNode, ANewNodeDoesEveryProgramsMainJob) {
  test::RunOptions make;
  make.arguments = {temp_ / "node", "12/345"};
  make.workingDirectory = temp_.path();
  make.setEnvironment = {{"PATH", Prefix("bin") + ":/usr/bin:/bin"}};
  test::RunResult run = test::RunHostProgram(Prefix("bin/talvo-newnode"), make);
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(run.out.find("No faults found."), std::string::npos) << run.out;
  // The lines to paste into a shell quote the directories.
  EXPECT_NE(run.out.find("  export TALVO_DRIVE_C='" + temp_ / "node" + "'\n  cd '" + temp_ / "node/KIVRAN" + "'\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(test::FileModeBits(Kivran("KIVRAN.RAW")), 0600);
  // A second run changes nothing.
  EXPECT_EQ(test::RunHostProgram(Prefix("bin/talvo-newnode"), make).exitCode, 1);

  // The operator adds a neighbour and prepares the node again.
  WriteFile(Kivran("TALVO.RAW"), ReadFile(Kivran("TALVO.RAW")) + "12400.FLS,1-555-0144;9600 Bay [R]\r\n");
  run = Run("talvoset", {});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);

  run = Run("talvou", {"S", "CHECK"});
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(run.out.find("TALVOSET.EXE ... OK (" + Prefix("bin/TALVOSET") + ")\r\n"), std::string::npos)
      << run.out;
  EXPECT_TRUE(run.out.ends_with("---------- Drive Mapping:\r\nC: = " + temp_ / "node" + "\r\n")) << run.out;

  run = Run("talvou", {"P", "12/400"});
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_TRUE(test::FileExists(Kivran("12400.FLS")));
  EXPECT_NE(ReadFile(Kivran("12400.FLO")).find("12400.FLS"), std::string::npos);

  WriteFile(Kivran("TALVORTE.CTL"), "TIMESLOT 00-23\r\nMARKHOLD 12400\r\n");
  run = Run("talvorte", {});
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_TRUE(test::FileExists(Kivran("12400.HLO")));
  run = Run("talvou", {"+", "12/400"});
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_TRUE(test::FileExists(Kivran("12400.FLS")));

  WriteFile(temp_ / "node/INBOUND/CONF.FLS", "Conference text\r\n");
  WriteFile(Kivran("TALVOCON.CTL"), "BEGIN CONFERENCE CONF.FLS\r\nROUTE 12400\r\nEND CONFERENCE\r\n");
  run = Run("talvocon", {});
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(ReadFile(Kivran("12400.FLS")).find("Conference text"), std::string::npos);

  // PKZIP is found in libexec/talvo, which is not on the caller's PATH.
  WriteFile(Kivran("TALVOPAC.CTL"), "INBOUND C:\\INBOUND\r\n12400 P\r\n");
  run = Run("talvopac", {});
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_TRUE(fs::exists(Kivran("12400.TVP")) && fs::file_size(Kivran("12400.TVP")) > 0) << run.out;
  EXPECT_NE(ReadFile(Kivran("12400.FLO")).find("12400.TVP"), std::string::npos);

  run = Run("talvoex", {"R"});
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_TRUE(test::FileExists(Kivran("TALVO.LOG")));

  WriteFile(Kivran("KIVRAN.001"), "FLASH MESSAGE FOR --> OPERATOR\r\nFrom: Bay at 12/400\r\nHello\r\n");
  run = Run("talvolib", {"L"});
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(ReadFile(Kivran("ALLMAIL.LIB")).find("Hello"), std::string::npos);

  run = Run("talvoevt", {}, "I04:00\ntalvou s check\r\nQY\n");
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(ReadFile(Kivran("TALVO.EVT")).find("04:00 TALVOU S CHECK"), std::string::npos);

  // TALVOMDM writes the modem into KIVRAN.RAW and runs TALVOSET from PATH.
  run = Run("talvomdm", {}, "47\n");
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(ReadFile(Kivran("KIVRAN.RAW")).find("MODEMINIT E0Q0V1X4&C1S7=30S0=0"), std::string::npos);
  EXPECT_NE(run.out.find("TALVOSET Configuration Utility"), std::string::npos) << run.out;
  EXPECT_EQ(test::FileModeBits(Kivran("KIVRAN.RAW")), 0600);

  run = Run("talvoset", {"--check"});
  EXPECT_EQ(run.exitCode, 0) << test::Describe(run);

  if (Built("TALVOARC")) {
    WriteFile(Kivran("KIVRAN.002"), "FLASH MESSAGE FOR --> OPERATOR [READ]\r\nFrom: Bay at 12/400\r\nRead\r\n");
    run = Run("talvoarc", {});
    EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
    EXPECT_NE(ReadFile(Kivran("ARCHIVE/1.MSG")).find("Read"), std::string::npos);
    EXPECT_FALSE(test::FileExists(Kivran("KIVRAN.002")));
  }
  if (Built("TALVOEDT")) {
    // No text appended, "Hello " typed over the first line, Alt-Q, saved
    // without structuring.
    WriteFile(Kivran("NOTE.TXT"), "First\r\n");
    run = Run("talvoedt", {"NOTE.TXT"}, std::string("NHello \0\x10YN", 11));
    EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
    EXPECT_EQ(ReadFile(Kivran("NOTE.TXT")), "Hello \r\n");
  }
  if (Built("TALVORM")) {
    // A caller on standard input and output looks at the menu and quits.
    test::CallerDialogue call;
    ASSERT_TRUE(call.Start(Prefix("bin/talvorm"), {"2400", "1"}, Kivran(""),
                           {{"PATH", Prefix("bin") + ":/usr/bin:/bin"},
                            {"TALVO_DRIVE_C", temp_ / "node"},
                            {"TALVO_COM1", "stdio"}}));
    ASSERT_TRUE(call.Answer("Q)uit  : ", "Q")) << call.Output();
    EXPECT_EQ(call.Wait(), 0) << call.Output();
    EXPECT_NE(call.Output().find("Welcome to the TALVO Remote Message System."), std::string::npos);
  }
}

TEST_F(InstalledNode, NewNodeRefusesWrongArgumentsAndAnswersHelp) {
  const std::vector<std::vector<std::string>> wrong = {
      {}, {"node"}, {"node", "12345"}, {"node", "12/ab"}, {"node", "12/34567"},
      {"node", "/345"}, {"node", "12/"}, {"node", "12/345", "x"}};
  for (const std::vector<std::string>& arguments : wrong) {
    test::RunOptions options;
    options.arguments = arguments;
    options.workingDirectory = temp_.path();
    const test::RunResult run = test::RunHostProgram(Prefix("bin/talvo-newnode"), options);
    EXPECT_EQ(run.exitCode, 1) << test::Describe(run);
    EXPECT_FALSE(fs::exists(temp_ / "node/KIVRAN")) << test::Describe(run);
  }
  test::RunOptions help;
  help.arguments = {"--help"};
  help.workingDirectory = temp_.path();
  test::RunResult run = test::RunHostProgram(Prefix("bin/talvo-newnode"), help);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.rfind("Usage: talvo-newnode DIR NET/NODE\n", 0), 0u) << run.out;
  help.arguments = {"--version"};
  run = test::RunHostProgram(Prefix("bin/talvo-newnode"), help);
  EXPECT_EQ(run.out, "talvo-newnode 1.40 (TALVO V.E.L.D.O. utility suite)\n");
  EXPECT_EQ(test::ListDirectory(temp_.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace talvo
