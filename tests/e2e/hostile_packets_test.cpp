// Packets from a hostile caller, made with the real zip, jlha and arc and
// unpacked by TALVOPAC at a node as the mailer leaves them: whatever a packet
// holds, nothing outside the inbound area changes, no file there is
// replaced, nothing unpacked can be run, no mail is lost and nothing hangs.
// A refused packet is set aside as NAME.BAD and not unpacked again.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CrLfLines;
using test::ReadFile;
using test::WriteFile;

struct HostilePacket {
  const char* what;
  char method;         // A, L or P
  const char* script;  // makes P.PKT in the current directory with the tool
  // The inbound area afterwards, beside the node's own 12345.FLS; empty when
  // the packet is to be refused.
  std::vector<std::string> unpacked;
};

void PrintTo(const HostilePacket& c, std::ostream* out) { *out << c.method << ": " << c.what; }

const char* const Existing = "12345.FLS";

// Every file below the directory with its bytes, for "nothing changed".
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root,
                                            const std::filesystem::path& skip) {
  std::map<std::string, std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(root);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    if (it->path() == skip) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files[it->path().string()] = ReadFile(it->path().string());
  }
  return files;
}

class HostilePackets : public test::TemporaryDirectoryTest,
                       public ::testing::WithParamInterface<HostilePacket> {
 protected:
  void SetUp() override {
    for (const char* dir : {"MAKE", "NODE/KIVRAN", "NODE/INBOUND"}) test::MakeDirectories(temp_ / dir);
    WriteFile(temp_ / "NODE/KIVRAN/TALVOPAC.CTL", CrLfLines({"INBOUND C:\\INBOUND"}));
    WriteFile(temp_ / "NODE/KIVRAN/KIVRAN.CFG", "the node's own\r\n");
    WriteFile(temp_ / "NODE/INBOUND/12345.FLS", "the node's own inbound mail\r\n");
    const std::string tool = GetParam().method == 'A' ? "arc" : GetParam().method == 'L' ? "jlha" : "zip";
    if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0)
      GTEST_SKIP() << tool << " is not installed";
  }

  test::RunResult Unpack() {
    test::RunOptions options;
    options.workingDirectory = temp_ / "NODE/KIVRAN";
    options.setEnvironment = {{"TALVO_DRIVE_C", temp_ / "NODE"},
                              {"TALVO_UNPACK_MAX_BYTES", "1000000"},
                              {"TALVO_UNPACK_MAX_FILES", "20"},
                              {"TALVO_ARCHIVER_SECONDS", "20"}};
    options.unsetEnvironment = {"COMSPEC"};
    return test::RunBuiltProgram("TALVOPAC", options);
  }
};

TEST_P(HostilePackets, NothingOutsideChangesAndNothingIsReplaced) {
  const HostilePacket& c = GetParam();
  const std::string script = std::string("cd '") + (temp_ / "MAKE") + "' && " + c.script;
  ASSERT_EQ(std::system(script.c_str()), 0) << c.script;
  const std::string packet = std::string("00120034.TV") + c.method;
  std::filesystem::copy_file(temp_ / "MAKE/P.PKT", temp_ / ("NODE/INBOUND/" + packet));
  const std::string packetBytes = ReadFile(temp_ / ("NODE/INBOUND/" + packet));
  const auto before = Snapshot(temp_.path(), temp_ / "NODE/INBOUND");

  test::RunResult run = Unpack();
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(Snapshot(temp_.path(), temp_ / "NODE/INBOUND"), before) << test::Describe(run);
  EXPECT_EQ(ReadFile(temp_ / "NODE/INBOUND/12345.FLS"), "the node's own inbound mail\r\n");
  for (const std::string& name : test::ListDirectory(temp_ / "NODE/INBOUND"))
    EXPECT_EQ(test::FileModeBits(temp_ / ("NODE/INBOUND/" + name)) & 0111, 0) << name;

  std::vector<std::string> expected = c.unpacked;
  if (expected.empty()) {
    // Kept whole under a name that no later run unpacks.
    expected = {"00120034.BAD"};
    EXPECT_EQ(ReadFile(temp_ / "NODE/INBOUND/00120034.BAD"), packetBytes);
    EXPECT_NE(run.out.find("Unpacking refused; packet set aside: C:\\INBOUND\\" + packet),
              std::string::npos)
        << test::Describe(run);
    EXPECT_NE(run.err.find(packet + " refused: "), std::string::npos) << test::Describe(run);
  }
  expected.push_back(Existing);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(test::ListDirectory(temp_ / "NODE/INBOUND"), expected) << test::Describe(run);

  // A second run finds nothing more to do.
  const auto after = Snapshot(temp_.path(), "");
  run = Unpack();
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(Snapshot(temp_.path(), ""), after);
}

// A tool that hangs, or waits for an answer, is stopped at the time limit and
// its packet set aside; every question it asks is answered "no".
TEST(ArchiverTimeLimit, AHangingToolIsStoppedAndItsPacketSetAside) {
  test::TemporaryDirectory temp;
  test::MakeDirectories(temp / "TOOLS");
  test::MakeDirectories(temp / "IN");
  // Stands in for arc: answers the listing only after reading a "y".
  WriteFile(temp / "TOOLS/arc", "#!/bin/sh\nread answer\n[ \"$answer\" = y ] && echo X\nsleep 60\n");
  ::chmod((temp / "TOOLS/arc").c_str(), 0755);
  WriteFile(temp / "IN/P.TVA", "packet");
  test::RunOptions options;
  options.arguments = {"P.TVA", "/R"};
  options.workingDirectory = temp / "IN";
  options.setEnvironment = {{"PATH", temp / "TOOLS" + ":/usr/bin:/bin"}, {"TALVO_ARCHIVER_SECONDS", "1"}};
  options.timeoutMs = 15000;
  const auto started = std::chrono::steady_clock::now();
  const test::RunResult run = test::RunBuiltProgram("ARCE", options);
  EXPECT_FALSE(run.timedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_EQ(run.exitCode, 1) << test::Describe(run);
  EXPECT_EQ(test::ListDirectory(temp / "IN"), std::vector<std::string>{"P.BAD"});
  EXPECT_NE(run.err.find("P.TVA refused: listing it took too long"), std::string::npos)
      << test::Describe(run);
}

// Names of equal length stand in for the hostile ones, which the tools would
// not store, and are then changed in the packet's bytes.
#define RENAME(from, to) "LC_ALL=C sed 's/" from "/" to "/g' P0.OLD > P.PKT"

INSTANTIATE_TEST_SUITE_P(
    Packets, HostilePackets,
    ::testing::Values(
        HostilePacket{"two entries of one name", 'P',
                      "mkdir a b && echo 1 > a/X.TXT && echo 2 > b/X.TXT && zip -q P.PKT a/X.TXT b/X.TXT", {}},
        HostilePacket{"names that differ in case only", 'P',
                      "echo 1 > x.txt && echo 2 > X.TXT && zip -q P.PKT x.txt X.TXT", {}},
        HostilePacket{"an entry named ..", 'P', "echo 1 > XX && zip -q P0.OLD XX && " RENAME("XX", ".."), {}},
        HostilePacket{"backslash names", 'P', "echo 1 > '..\\..\\X' && zip -q P.PKT '..\\..\\X'", {}},
        HostilePacket{"an absolute name loses its directories", 'P',
                      "echo 1 > _etc_x && zip -q P0.OLD _etc_x && " RENAME("_etc_x", "\\/etc\\/x"), {"x"}},
        HostilePacket{"a symbolic link", 'P', "ln -s /etc/passwd LINK.TXT && zip -q -y P.PKT LINK.TXT", {}},
        HostilePacket{"a bomb", 'P', "head -c 3000000 /dev/zero > Z.BIN && zip -q P.PKT Z.BIN", {}},
        HostilePacket{"too many files", 'P',
                      "for i in $(seq 1 25); do echo $i > F$i; done && zip -q P.PKT F*", {}},
        HostilePacket{"a taken name and exec bits", 'P',
                      "echo new > 12345.FLS && echo x > RUN.SH && chmod 755 RUN.SH && "
                      "zip -q P.PKT 12345.FLS RUN.SH",
                      {"12345~1.FLS", "RUN.SH"}},
        HostilePacket{"two entries of one name", 'A',
                      "echo 1 > X && arc a P0.OLD X >/dev/null && head -c -2 P0.OLD > P.PKT && cat P0.OLD >> P.PKT", {}},
        HostilePacket{"an entry named ..", 'A', "echo 1 > XX && arc a P0.OLD XX >/dev/null && " RENAME("XX\\x00", "..\\x00"), {}},
        HostilePacket{"a backslash name", 'A', "echo 1 > XXXX && arc a P0.OLD XXXX >/dev/null && " RENAME("XXXX\\x00", "..\\\\X\\x00"), {}},
        HostilePacket{"a bomb", 'A', "head -c 3000000 /dev/zero > Z.BIN && arc a P.PKT Z.BIN >/dev/null", {}},
        HostilePacket{"too many files", 'A',
                      "for i in $(seq 1 25); do echo $i > F$i; done && arc a P.PKT F* >/dev/null", {}},
        HostilePacket{"a taken name and exec bits", 'A',
                      "echo new > 12345.FLS && echo x > RUN.SH && chmod 755 RUN.SH && "
                      "arc a P.PKT 12345.FLS RUN.SH >/dev/null",
                      {"12345~1.FLS", "RUN.SH"}},
        HostilePacket{"two entries of one name", 'L',
                      "mkdir a b && echo 1 > a/X.TXT && echo 2 > b/X.TXT && "
                      "jlha a P.PKT a/X.TXT b/X.TXT >/dev/null 2>&1", {}},
        HostilePacket{"a bomb", 'L', "head -c 3000000 /dev/zero > Z.BIN && jlha a P.PKT Z.BIN >/dev/null 2>&1", {}},
        HostilePacket{"too many files", 'L',
                      "for i in $(seq 1 25); do echo $i > F$i; done && jlha a P.PKT F* >/dev/null 2>&1", {}},
        HostilePacket{"a taken name and exec bits", 'L',
                      "echo new > 12345.FLS && echo x > RUN.SH && chmod 755 RUN.SH && "
                      "jlha a P.PKT 12345.FLS RUN.SH >/dev/null 2>&1",
                      {"12345~1.FLS", "RUN.SH"}}),
    [](const auto& packet) {
      std::string name = std::string(1, packet.param.method) + "_";
      for (const char* c = packet.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
}  // namespace talvo
