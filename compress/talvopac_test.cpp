// TALVOPAC run whole: the control file, packing nodes' mail through the
// archiver commands, and unpacking arrived packets.
#include <gtest/gtest.h>
#include <unistd.h>

#include "compress/talvopac_test_support.h"

namespace talvo::compress {
namespace {

constexpr const char* Banner = "\r\nTALVO V.E.L.D.O. Mail Compression Utility - Version 1.40\r\n\r\n";

// Stands in for an archiver run in a directory: a pack command makes the
// packet named after its options there, and commands holding failText fail.
class Archiver {
 public:
  explicit Archiver(std::string directory, std::string failText = "\x01")
      : directory_(std::move(directory)), failText_(std::move(failText)) {}
  int operator()(std::string_view command) const {
    if (command.find(failText_) != std::string_view::npos) return 1;
    const std::size_t packet = command.find(".TV");
    if (command.starts_with("PKZIP") || command.starts_with("ARCA") ||
        command.starts_with("LHARC U")) {
      const std::size_t start = command.rfind(' ', packet) + 1;
      test::WriteFile(directory_ + "/" + std::string(command.substr(start, packet + 4 - start)),
                      "packet");
    }
    return 0;
  }

 private:
  std::string directory_;
  std::string failText_;
};

class TalvopacRun : public TalvopacTest {
 protected:
  TalvopacRun() {
    File("00120034.FLS", {"mail"});
    File("ATT.BIN", {"attached"});
    flow = Lines({area + "00120034.FLS", "att.bin"});
    WriteFile("00120034.FLO", flow);
  }
  std::string flow;
};

TEST_F(TalvopacRun, EndsWithOneWithoutControlFileOrInboundLine) {
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Out(), std::string(Banner) + "\r\nUnable to locate/open TALVOPAC.CTL - aborting.\r\n");

  // Node lines before the INBOUND line are never read as node lines.
  fake.console.ClearTranscript();
  File("TALVOPAC.CTL", {"00120034 P", "; no inbound line"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Out(), std::string(Banner) + "\r\nNo INBOUND area declared in TALVOPAC.CTL - aborting.\r\n");
  fake.console.ClearTranscript();
  File("TALVOPAC.CTL", {"00120034 P", "inbound INBOUND"});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Out(), std::string(Banner) + "Checking inbound area for packets.\r\nDone.\r\n\r\n");
  EXPECT_TRUE(Commands().empty());
}

// An INBOUND line with nothing after it names no area; read as the drive's
// root, every packet found there would be unpacked there.
TEST_F(TalvopacRun, AnInboundLineWithoutADirectoryIsNoInboundArea) {
  for (const char* line : {"INBOUND ", "INBOUND    ", "inbound \t"}) {
    SCOPED_TRACE(line);
    fake.console.ClearTranscript();
    File("TALVOPAC.CTL", {line, "00120034 P"});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Out(), std::string(Banner) + "\r\nNo INBOUND area declared in TALVOPAC.CTL - aborting.\r\n");
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Read("00120034.FLO"), flow);
  }
}

TEST_F(TalvopacRun, RefusesAnInboundAreaThatIsTheStartDirectory) {
  ASSERT_EQ(::symlink(".", PathOf("HERE").c_str()), 0);
  const std::vector<std::string> inbound{".", ".\\", area, "here", "c:/kivran",
                                         area + "INBOUND\\..", "INBOUND\\.."};
  for (const std::string& value : inbound) {
    SCOPED_TRACE(value);
    fake.console.ClearTranscript();
    File("TALVOPAC.CTL", {"INBOUND " + value, "00120034 P"});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Out(), std::string(Banner) +
                         "\r\nThe INBOUND area of TALVOPAC.CTL is the directory TALVOPAC runs in"
                         " - aborting.\r\n");
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Read("00120034.FLO"), flow);
  }
}

TEST_F(TalvopacRun, PacksTheFlowFilesFilesAndListsOnlyThePacket) {
  Control({"00120034 p"});
  WriteFile("00120034.FLO",
                  flow + Lines({"C:\\OUT\\00120034.TVP", area + "OLD.BAD", "", "x"}));
  fake.commands.SetAction(Archiver(PathOf("")));
  EXPECT_EQ(Run(), 0);

  const std::string fls = "PKZIP -U 00120034.TVP " + area + "00120034.FLS ";
  const std::vector<std::string> expected{fls, "PKZIP -U 00120034.TVP ATT.BIN ",
                                          "PKZIP -U 00120034.TVP 00120034.FLS 00120034.HLO "};
  EXPECT_EQ(Commands(), expected);
  EXPECT_EQ(Read("00120034.FLO"), Lines({PacketLine("00120034.TVP")}));
  EXPECT_EQ(Out(), std::string(Banner) +
                       Lines({"Checking for 00120034.FLO with method P - compressing.",
                              "Using packet filename -> 00120034.TVP", "Executing: " + expected[0],
                              "Executing: " + expected[1], "", "Checking for updated messages...",
                              "Executing: " + expected[2], "Checking inbound area for packets.",
                              "Done.", ""}));
}

TEST_F(TalvopacRun, MethodAPacksEachFileOnceOnly) {
  Control({"00120034 A"});
  fake.commands.SetAction(Archiver(PathOf("")));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"ARCA 00120034.TVA " + area + "00120034.FLS ",
                                                  "ARCA 00120034.TVA ATT.BIN "}));
  EXPECT_FALSE(Shows("Checking for updated messages..."));
  EXPECT_EQ(Read("00120034.FLO"), Lines({PacketLine("00120034.TVA")}));
}

TEST_F(TalvopacRun, KeepsListedWhatThePacketDoesNotHold) {
  Control({"00120034 L"});
  WriteFile("00120034.FLO", flow + Lines({area + "GONE.TXT"}));
  fake.commands.SetAction(Archiver(PathOf(""), "ATT.BIN"));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Read("00120034.FLO"), Lines({PacketLine("00120034.TVL"), "ATT.BIN", area + "GONE.TXT"}));
  EXPECT_TRUE(Shows("Archiver failed, left in the flow file: ATT.BIN\r\n"));
  EXPECT_TRUE(Shows("File not found, left in the flow file: " + area + "GONE.TXT\r\n"));
  EXPECT_EQ(Commands().size(), 3u);  // no archiver is asked about the missing file
}

TEST_F(TalvopacRun, LeavesTheFlowFileAloneWhenNoPacketCameAbout) {
  Control({"00120034 P"});
  fake.commands.SetExitCode(127);  // the archiver is missing
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Read("00120034.FLO"), flow);
  EXPECT_TRUE(Shows("No packet was made; 00120034.FLO is left as it was.\r\n"));
  EXPECT_FALSE(Shows("Checking for updated messages..."));
  EXPECT_EQ(Commands().size(), 2u);
}

TEST_F(TalvopacRun, AnEmptyPacketIsNoPacket) {
  Control({"00120034 L"});
  // An archiver that made the packet but could not write into it (a full disk).
  fake.commands.SetAction([this](std::string_view) {
    WriteFile("00120034.TVL", "");
    return 0;
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Read("00120034.FLO"), flow);
  EXPECT_FALSE(FileExists("00120034.TVL"));
  EXPECT_TRUE(Shows("No packet was made; 00120034.FLO is left as it was.\r\n"));
}

TEST_F(TalvopacRun, PassesOverNodesWithoutFlowFileOrWithAnUnknownMethod) {
  Control({"; comment", "", "NOBLANK", "99 P", "00120034 Q", "00120034 "});
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Read("00120034.FLO"), flow);
  EXPECT_EQ(Out(), std::string(Banner) +
                       "Checking for 99.FLO with method P\r"
                       "Checking for 00120034.FLO with method Q - compressing.\r\n"
                       "Using packet filename -> 00120034.TVQ\r\n"
                       "Unrecognized compress method!\r\n"
                       "Checking for 00120034.FLO with method   - compressing.\r\n"
                       "Using packet filename -> 00120034.TV \r\n"
                       "Unrecognized compress method!\r\n"
                       "Checking inbound area for packets.\r\nDone.\r\n\r\n");
}

TEST_F(TalvopacRun, AnUnknownMethodEndsWithOneAfterTheOtherNodesAreDone) {
  File("00120035.FLS", {"mail"});
  File("00120035.FLO", {area + "00120035.FLS"});
  Control({"00120034 Q", "00120035 P"});
  fake.commands.SetAction(Archiver(PathOf("")));
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Read("00120034.FLO"), flow);
  EXPECT_EQ(Read("00120035.FLO"), Lines({PacketLine("00120035.TVP")}));
  EXPECT_TRUE(Shows("Unrecognized compress method!\r\n"));
  EXPECT_TRUE(Shows("Checking inbound area for packets.\r\nDone.\r\n\r\n"));
}

TEST_F(TalvopacRun, SplicesEveryFileNameIntoTheCommands) {
  Control({"00120034 P"});
  WriteFile("INBOUND/00560078.TVP", "packet");
  fake.commands.SetSplice([](std::string_view path) { return "<" + std::string(path) + ">"; });
  fake.commands.SetAction([this](std::string_view command) {
    if (command.starts_with("PKZIP")) WriteFile("00120034.TVP", "packet");
    return 0;
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Commands(),
            (std::vector<std::string>{
                "PKZIP -U <00120034.TVP> <" + area + "00120034.FLS> ",
                "PKZIP -U <00120034.TVP> <ATT.BIN> ",
                "PKZIP -U <00120034.TVP> <00120034.FLS> <00120034.HLO> ",
                "PKUNZIP -O <" + area + "INBOUND\\00560078.TVP> "}));
}

using TalvopacUnpack = TalvopacTest;

TEST_F(TalvopacUnpack, UnpacksKnownPacketsInsideTheInboundAreaAndDeletesThem) {
  Control({});
  for (const char* name : {"00560078.TVL", "1.TVP", "X.TVZ", "2.TVA"})
    WriteFile(std::string("INBOUND/") + name, "packet");
  MakeDirectories("INBOUND/D.TVA");
  std::vector<std::string> directories;
  fake.commands.SetAction([&](std::string_view command) {
    directories.push_back(host.fs.CurrentDirectory());
    return command.find("2.TVA") != std::string_view::npos ? 1 : 0;
  });
  EXPECT_EQ(Run(), 0);

  const std::string inbound = area + "INBOUND\\";
  EXPECT_EQ(Commands(), (std::vector<std::string>{"ARCE " + inbound + "2.TVA /R",
                                                  "LHARC X -m " + inbound + "00560078.TVL ",
                                                  "PKUNZIP -O " + inbound + "1.TVP "}));
  EXPECT_EQ(directories, std::vector<std::string>(3, PathOf("INBOUND")));
  EXPECT_EQ(host.fs.CurrentDirectory(), PathOf(""));
  EXPECT_EQ(ListDirectory("INBOUND"), (std::vector<std::string>{"2.TVA", "D.TVA", "X.TVZ"}));
  EXPECT_TRUE(Shows("Located inbound packet.\r\nExecuting: LHARC X -m " + inbound +
                    "00560078.TVL \r\nDeleting : " + inbound + "00560078.TVL\r\n"));
  EXPECT_TRUE(Shows("Unpacking failed; packet left in place: " + inbound + "2.TVA\r\n"));
}

TEST_F(TalvopacUnpack, NamesPacketsOfARelativeInboundAreaFromTheStartDirectory) {
  File("TALVOPAC.CTL", {"INBOUND inbound\\"});
  WriteFile("INBOUND/00560078.TVL", "packet");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Commands(),
            std::vector<std::string>{"LHARC X -m " + PacketLine("INBOUND\\00560078.TVL") + " "});
  EXPECT_FALSE(FileExists("INBOUND/00560078.TVL"));
}

TEST_F(TalvopacUnpack, UsesTheMethodsTheControlFileDefines) {
  File("TALVOPAC.CTL", {"PACK Z zoo a [1] [2] ", "UNPACK Z zoo x [1]", "PACK P mine [1] [2]",
                        "INBOUND " + area + "INBOUND", "00120034 Z"});
  File("00120034.FLS", {"mail"});
  File("00120034.FLO", {"00120034.FLS"});
  WriteFile("INBOUND/X.TVZ", "packet");
  fake.commands.SetAction([this](std::string_view command) {
    if (command.starts_with("zoo a")) WriteFile("00120034.TVZ", "packet");
    return 0;
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"zoo a 00120034.TVZ 00120034.FLS ",
                                                  "zoo a 00120034.TVZ 00120034.FLS 00120034.HLO ",
                                                  "zoo x " + area + "INBOUND\\X.TVZ"}));
  EXPECT_TRUE(Shows("Method line not usable: PACK P mine [1] [2]\r\n"));
  EXPECT_FALSE(FileExists("INBOUND/X.TVZ"));
}

}  // namespace
}  // namespace talvo::compress
