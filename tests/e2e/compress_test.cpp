// TALVOPAC run as nodes run it: the commands it gives the archivers, checked
// through a command interpreter (COMSPEC) that records them, and a node's
// mail packed with each method by the real archivers and unpacked at another
// node.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CrLfLines;
using test::ReadFile;
using test::WriteFile;

bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    if (::access((directories.substr(start, end - start) + "/" + tool).c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// Two nodes side by side, each a drive: A packs for B, B unpacks.
class TalvopacNodes : public test::TemporaryDirectoryTest {
 protected:
  TalvopacNodes() {
    for (const char* dir : {"A/KIVRAN", "A/INBOUND", "A/FILES", "B/KIVRAN", "B/INBOUND"})
      test::MakeDirectories(temp_ / dir);
    WriteFile(temp_ / "A/KIVRAN/TALVOPAC.CTL",
              CrLfLines({"; node A", "INBOUND C:\\INBOUND\\", "00120034 " + std::string(1, 'P')}));
    WriteFile(temp_ / "B/KIVRAN/TALVOPAC.CTL", CrLfLines({"INBOUND C:\\INBOUND"}));
    message = CrLfLines({"", "FLASH MESSAGE FOR --> ANN LEE", "From: BOB SMITH at 12/345",
                         "Date: Mar 05, 1991 at 09:07", "Subj: TIDES", "", "High water at six.",
                         "", "--* Back: 12345.FLS"});
    WriteFile(temp_ / "A/KIVRAN/00120034.FLS", message);
    held = CrLfLines({"", "FLASH MESSAGE FOR --> ANN LEE", "held for later"});
    WriteFile(temp_ / "A/KIVRAN/00120034.HLO", held);
    // A small attachment with every byte value, a repeated text to give the
    // compressors something to do.
    for (int i = 0; i < 256; ++i) attachment += static_cast<char>(i);
    for (int i = 0; i < 40; ++i) attachment += "the tide comes in, the tide goes out\n";
    WriteFile(temp_ / "A/FILES/TIDES.BIN", attachment);
    WriteFile(temp_ / "A/KIVRAN/00120034.FLO",
              CrLfLines({"C:\\KIVRAN\\00120034.FLS", "C:\\FILES\\TIDES.BIN"}));
  }

  void SetMethod(char letter) {
    WriteFile(temp_ / "A/KIVRAN/TALVOPAC.CTL",
              CrLfLines({"; node A", "INBOUND C:\\INBOUND\\", std::string("00120034 ") + letter}));
  }

  test::RunResult Run(const std::string& node, std::map<std::string, std::string> env = {}) {
    test::RunOptions options;
    options.workingDirectory = temp_ / (node + "/KIVRAN");
    env["TALVO_DRIVE_C"] = temp_ / node;
    options.setEnvironment = env;
    if (!env.count("COMSPEC")) options.unsetEnvironment = {"COMSPEC"};
    return test::RunBuiltProgram("TALVOPAC", options);
  }

  std::string message, held, attachment;
};

TEST_F(TalvopacNodes, GivesTheArchiversTheirCommandLines) {
  const std::string comspec = temp_ / "COMSPEC.SH";
  // Records each command; a pack command makes the packet it names.
  WriteFile(comspec, "#!/bin/sh\nprintf '%s|%s\\n' \"$1\" \"$2\" >> '" + temp_ / "RAN.TXT" +
                         "'\ncase $2 in 'PKZIP -U '*) set -f; set -- $2; echo packed >> \"$3\" ;; esac\n");
  ::chmod(comspec.c_str(), 0755);
  WriteFile(temp_ / "A/INBOUND/00560078.TVP", "packet");
  WriteFile(temp_ / "A/INBOUND/00560078.TVZ", "unknown method");

  const test::RunResult run = Run("A", {{"COMSPEC", comspec}});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(ReadFile(temp_ / "RAN.TXT"),
            "/C|PKZIP -U 00120034.TVP C:\\KIVRAN\\00120034.FLS \n"
            "/C|PKZIP -U 00120034.TVP C:\\FILES\\TIDES.BIN \n"
            "/C|PKZIP -U 00120034.TVP 00120034.FLS 00120034.HLO \n"
            "/C|PKUNZIP -O C:\\INBOUND\\00560078.TVP \n");
  EXPECT_EQ(ReadFile(temp_ / "A/KIVRAN/00120034.FLO"), "C:\\KIVRAN\\00120034.TVP\r\n");
  EXPECT_EQ(test::ListDirectory(temp_ / "A/INBOUND"), std::vector<std::string>{"00560078.TVZ"});
  EXPECT_NE(run.out.find("Checking for 00120034.FLO with method P - compressing.\r\n"
                         "Using packet filename -> 00120034.TVP\r\n"
                         "Executing: PKZIP -U 00120034.TVP C:\\KIVRAN\\00120034.FLS \r\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Located inbound packet.\r\n"
                         "Executing: PKUNZIP -O C:\\INBOUND\\00560078.TVP \r\n"
                         "Deleting : C:\\INBOUND\\00560078.TVP\r\nDone.\r\n\r\n"),
            std::string::npos);
}

TEST_F(TalvopacNodes, KeepsTheMailListedWhenTheArchiversAreMissing) {
  // A copy of the program away from the archivers, with a PATH that has none.
  const std::string program = temp_ / "TALVOPAC";
  std::filesystem::copy_file(test::BuiltProgram("TALVOPAC"), program);
  const std::string flow = ReadFile(temp_ / "A/KIVRAN/00120034.FLO");
  WriteFile(temp_ / "A/INBOUND/00560078.TVP", "packet");
  test::RunOptions options;
  options.workingDirectory = temp_ / "A/KIVRAN";
  options.setEnvironment = {{"TALVO_DRIVE_C", temp_ / "A"}, {"PATH", "/usr/bin:/bin"}};
  options.unsetEnvironment = {"COMSPEC"};
  const test::RunResult run = test::RunHostProgram(program, options);
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(ReadFile(temp_ / "A/KIVRAN/00120034.FLO"), flow);
  EXPECT_NE(run.out.find("No packet was made; 00120034.FLO is left as it was."), std::string::npos);
  EXPECT_TRUE(test::FileExists(temp_ / "A/INBOUND/00560078.TVP"));
}

struct Method {
  char letter;
  std::vector<std::string> tools;  // Debian's programs behind its archivers
};

void PrintTo(const Method& method, std::ostream* out) { *out << "method " << method.letter; }

class TalvopacRoundTrip : public TalvopacNodes, public ::testing::WithParamInterface<Method> {
 protected:
  void SetUp() override {
    for (const std::string& tool : GetParam().tools)
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  }
};

TEST_P(TalvopacRoundTrip, UnpacksANodesMailWholeAtTheOtherNode) {
  const char letter = GetParam().letter;
  const std::string packet = std::string("00120034.TV") + letter;
  SetMethod(letter);
  test::RunResult run = Run("A");
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  ASSERT_TRUE(test::FileExists(temp_ / "A/KIVRAN/" + packet)) << test::Describe(run);
  EXPECT_EQ(ReadFile(temp_ / "A/KIVRAN/00120034.FLO"), "C:\\KIVRAN\\" + packet + "\r\n")
      << test::Describe(run);

  // The mailer carries the packet into B's inbound area.
  std::filesystem::copy_file(temp_ / ("A/KIVRAN/" + packet), temp_ / ("B/INBOUND/" + packet));
  run = Run("B");
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(run.out.find("Deleting : C:\\INBOUND\\" + packet + "\r\n"), std::string::npos)
      << test::Describe(run);
  // Method A packs the listed files only; the others pack the held file too
  // when they check for updated messages.
  if (letter == 'A') {
    EXPECT_EQ(test::ListDirectory(temp_ / "B/INBOUND"),
              (std::vector<std::string>{"00120034.FLS", "TIDES.BIN"}));
  } else {
    EXPECT_EQ(test::ListDirectory(temp_ / "B/INBOUND"),
              (std::vector<std::string>{"00120034.FLS", "00120034.HLO", "TIDES.BIN"}));
    EXPECT_EQ(ReadFile(temp_ / "B/INBOUND/00120034.HLO"), held);
  }
  EXPECT_EQ(ReadFile(temp_ / "B/INBOUND/00120034.FLS"), message);
  EXPECT_EQ(ReadFile(temp_ / "B/INBOUND/TIDES.BIN"), attachment);
  EXPECT_EQ(test::ListDirectory(temp_ / "B/KIVRAN"), std::vector<std::string>{"TALVOPAC.CTL"});
}

TEST_P(TalvopacRoundTrip, KeepsADamagedPacketAndUnpacksNothingOfIt) {
  const char letter = GetParam().letter;
  const std::string packet = std::string("00120034.TV") + letter;
  SetMethod(letter);
  ASSERT_EQ(Run("A").exitCode, 0);
  std::string bytes = ReadFile(temp_ / "A/KIVRAN/" + packet);
  ASSERT_GT(bytes.size(), 200u);
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
  WriteFile(temp_ / "B/INBOUND/" + packet, bytes);
  WriteFile(temp_ / "B/INBOUND/GARBAGE.TV" + std::string(1, letter), "not a packet at all\r\n");

  const test::RunResult run = Run("B");
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(run.out.find("Unpacking failed; packet left in place: C:\\INBOUND\\" + packet),
            std::string::npos)
      << test::Describe(run);
  EXPECT_EQ(test::ListDirectory(temp_ / "B/INBOUND"),
            (std::vector<std::string>{packet, "GARBAGE.TV" + std::string(1, letter)}));
}

TEST_P(TalvopacRoundTrip, ArchiversTakeNamesThatLookLikeOptionsAsFiles) {
  const char letter = GetParam().letter;
  const std::string packet = std::string("-X.TV") + letter;
  const std::string name = "-o'x$HOME.b";
  WriteFile(temp_ / "A/FILES/" + name, attachment);
  const std::map<char, std::pair<std::vector<std::string>, std::vector<std::string>>> commands{
      {'A', {{"ARCA", packet, name}, {"ARCE", "../FILES/" + packet, "/R"}}},
      {'L', {{"LHARC", "U", "-m", packet, name}, {"LHARC", "X", "-m", "../FILES/" + packet}}},
      {'P', {{"PKZIP", "-U", packet, name}, {"PKUNZIP", "-O", "../FILES/" + packet}}}};
  const auto& [pack, unpack] = commands.at(letter);

  test::RunOptions options;
  options.workingDirectory = temp_ / "A/FILES";
  options.arguments.assign(pack.begin() + 1, pack.end());
  test::RunResult run = test::RunBuiltProgram(pack[0], options);
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  options.workingDirectory = temp_ / "A/INBOUND";
  options.arguments.assign(unpack.begin() + 1, unpack.end());
  run = test::RunBuiltProgram(unpack[0], options);
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(test::ListDirectory(temp_ / "A/INBOUND"), std::vector<std::string>{name});
  EXPECT_EQ(ReadFile(temp_ / "A/INBOUND/" + name), attachment);
}

INSTANTIATE_TEST_SUITE_P(Methods, TalvopacRoundTrip,
                         ::testing::Values(Method{'A', {"arc"}}, Method{'L', {"jlha", "perl"}},
                                           Method{'P', {"zip", "unzip"}}),
                         [](const auto& method) { return std::string(1, method.param.letter); });

}  // namespace
}  // namespace talvo
