// The names of a node's files, the area rule and the hold/release step in a
// temporary Kivran area.
#include "core/node_files.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CrLfLines;
using test::FileExists;
using test::ReadFile;
using test::WriteFile;

TEST(NodeFilesTest, NamesWithTheAreaAsPrefix) {
  const NodeFiles files{"C:\\KIVRAN\\", "12345"};
  EXPECT_EQ(files.Message(), "C:\\KIVRAN\\12345.FLS");
  EXPECT_EQ(files.Held(), "C:\\KIVRAN\\12345.HLO");
  EXPECT_EQ(files.Flow(), "C:\\KIVRAN\\12345.FLO");
  EXPECT_EQ(files.Request(), "C:\\KIVRAN\\12345.REQ");
  EXPECT_EQ(files.Name(NodeFile::Held), "12345.HLO");
  EXPECT_EQ((NodeFiles{"", "7"}.Flow()), "7.FLO");
}

TEST(NodeFilesTest, AreaPrefixEndsInOneSeparator) {
  EXPECT_EQ(AreaPrefix("C:\\IN"), "C:\\IN\\");
  EXPECT_EQ(AreaPrefix("C:\\IN\\"), "C:\\IN\\");
  EXPECT_EQ(AreaPrefix("/srv/in/"), "/srv/in/");
  EXPECT_EQ(AreaPrefix(""), "\\");
  EXPECT_EQ(AreaPrefix(std::string(128, 'A')), std::string(128, 'A')) << "cut to a text of 128";
  EXPECT_EQ(AreaPrefix(std::string(128, 'A'), std::string::npos), std::string(128, 'A') + "\\");
}

TEST(NodeFilesTest, EachAreaStandsInForTheOther) {
  struct Case {
    const char* kivran;
    const char* inbound;
    KivranFromInbound form;
    bool complete;
    const char* kivranAfter;
    const char* inboundAfter;
  };
  const Case cases[] = {
      {"C:\\K\\", "C:\\IN", KivranFromInbound::AsPrefix, true, "C:\\K\\", "C:\\IN"},
      {"C:\\K\\", "", KivranFromInbound::AsPrefix, true, "C:\\K\\", "C:\\K\\"},
      {"", "C:\\IN", KivranFromInbound::AsPrefix, true, "C:\\IN\\", "C:\\IN"},
      {"", "C:\\IN", KivranFromInbound::AsWritten, true, "C:\\IN", "C:\\IN"},
      {"", "C:\\IN\\", KivranFromInbound::AsPrefix, true, "C:\\IN\\", "C:\\IN\\"},
      {"", "", KivranFromInbound::AsPrefix, false, "", ""},
      {"", "", KivranFromInbound::AsWritten, false, "", ""},
  };
  for (const Case& c : cases) {
    std::string kivran = c.kivran;
    std::string inbound = c.inbound;
    EXPECT_EQ(CompleteAreas(kivran, inbound, c.form), c.complete) << c.kivran << "|" << c.inbound;
    EXPECT_EQ(kivran, c.kivranAfter) << c.kivran << "|" << c.inbound;
    EXPECT_EQ(inbound, c.inboundAfter) << c.kivran << "|" << c.inbound;
  }
}

class NodeMailMoveTest : public test::NodeTest {
 protected:
  const NodeFiles files{"", "12345"};
};

TEST_F(NodeMailMoveTest, HoldingRenamesAndListsTheHeldFile) {
  WriteFile("12345.FLS", CrLfLines({"mail"}));
  WriteFile("12345.FLO", CrLfLines({"C:\\K\\12345.FLS", "C:\\K\\ATTACH.ZIP"}));
  EXPECT_EQ(MoveMailWithFlowEntry(host, files, files.Message(), NodeFile::Held, "12345.FLS", false),
            FlowRewrite::Done);
  EXPECT_FALSE(FileExists("12345.FLS"));
  EXPECT_EQ(ReadFile("12345.HLO"), CrLfLines({"mail"}));
  EXPECT_EQ(ReadFile("12345.FLO"), CrLfLines({"C:\\K\\ATTACH.ZIP", "12345.HLO"}));
}

TEST_F(NodeMailMoveTest, MailAlreadyThereIsJoinedNotLost) {
  WriteFile("12345.FLS", CrLfLines({"newer"}));
  WriteFile("12345.HLO", CrLfLines({"held"}));
  WriteFile("12345.FLO", CrLfLines({"12345.FLS"}));
  EXPECT_EQ(MoveMailWithFlowEntry(host, files, files.Message(), NodeFile::Held, "12345.FLS", true),
            FlowRewrite::Done);
  EXPECT_FALSE(FileExists("12345.FLS"));
  EXPECT_EQ(ReadFile("12345.HLO"), CrLfLines({"held", "[END]", "newer"}));
}

TEST_F(NodeMailMoveTest, ATargetThatAppearedAfterTheSearchIsJoined) {
  // The caller's search saw no held file; the rename onto it must not
  // replace it.
  WriteFile("12345.FLS", CrLfLines({"newer"}));
  WriteFile("12345.HLO", CrLfLines({"held"}));
  EXPECT_TRUE(MoveMessageFile(host, "12345.FLS", "12345.HLO", false));
  EXPECT_EQ(ReadFile("12345.HLO"), CrLfLines({"held", "[END]", "newer"}));
}

TEST_F(NodeMailMoveTest, AFailedMoveKeepsTheMailAndItsFlowLine) {
  WriteFile("12345.FLS", CrLfLines({"mail"}));
  WriteFile("12345.FLO", CrLfLines({"12345.FLS"}));
  FaultyFileSystem faulty{host.fs};
  faulty.MakeNotWritable("12345.HLO");
  Host broken{faulty, fake.console, fake.clock, fake.env, fake.commands};
  EXPECT_EQ(
      MoveMailWithFlowEntry(broken, files, files.Message(), NodeFile::Held, "12345.FLS", false),
      std::nullopt);
  EXPECT_EQ(ReadFile("12345.FLS"), CrLfLines({"mail"}));
  EXPECT_FALSE(FileExists("12345.HLO"));
  EXPECT_EQ(ReadFile("12345.FLO"), CrLfLines({"12345.FLS"}));
}

TEST_F(NodeMailMoveTest, WithoutAFlowFileTheMailMovesAllTheSame) {
  WriteFile("12345.HLO", CrLfLines({"held"}));
  EXPECT_EQ(MoveMailWithFlowEntry(host, files, files.Held(), NodeFile::Message, "12345.HLO", false),
            FlowRewrite::FlowFileMissing);
  EXPECT_EQ(ReadFile("12345.FLS"), CrLfLines({"held"}));
}

}  // namespace
}  // namespace talvo
