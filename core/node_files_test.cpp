// The names of a node's files, the area rule and the hold/release step in a
// temporary Kivran area.
#include "core/node_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/node_lock_guard.h"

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

// Many nodes moved in batches: 70 nodes are two batches.
class NodeMailBatchTest : public test::NodeTest {
 protected:
  static constexpr int Nodes = 70;
  static NodeFiles FilesOf(int n) { return {"", std::to_string(n)}; }
  void WaitingMail() {
    for (int n = 1; n <= Nodes; ++n) {
      WriteFile(std::to_string(n) + ".FLS", CrLfLines({"mail " + std::to_string(n)}));
      WriteFile(std::to_string(n) + ".FLO", CrLfLines({std::to_string(n) + ".FLS", "ATTACH.ZIP"}));
    }
  }
  // Holds every node; returns the sizes of the batches done was given.
  std::vector<std::size_t> HoldAll(Host& on) {
    std::vector<std::size_t> sizes;
    MoveNodeMailInBatches(
        on, Nodes,
        [](std::size_t i) {
          const NodeFiles files = FilesOf(static_cast<int>(i) + 1);
          return NodeMailMove{files, files.Message(), NodeFile::Held, files.Name(NodeFile::Message),
                              false, false, std::nullopt};
        },
        [&sizes](const std::vector<NodeMailMove>& batch) { sizes.push_back(batch.size()); });
    return sizes;
  }
  // Every node's mail is there once, waiting or held, and listed.
  void ExpectNoMailLostOrUnlisted() {
    for (int n = 1; n <= Nodes; ++n) {
      const NodeFiles files = FilesOf(n);
      const bool waiting = FileExists(files.Message());
      const bool held = FileExists(files.Held());
      ASSERT_NE(waiting, held) << n;
      const std::string name = waiting ? files.Message() : files.Held();
      EXPECT_EQ(ReadFile(name), CrLfLines({"mail " + std::to_string(n)})) << n;
      EXPECT_NE(ReadFile(files.Flow()).find(name + "\r\n"), std::string::npos) << n;
    }
  }
};

TEST_F(NodeMailBatchTest, EveryNodeMovesInBatchesAndEachIsShown) {
  WaitingMail();
  WriteFile("70.HLO", CrLfLines({"held before"}));
  // Mail another program moved since the search is passed over.
  ASSERT_TRUE(RemoveFile("5.FLS"));
  std::vector<bool> found;
  MoveNodeMailInBatches(
      host, Nodes,
      [](std::size_t i) {
        const NodeFiles files = FilesOf(static_cast<int>(i) + 1);
        return NodeMailMove{files, files.Message(), NodeFile::Held, files.Name(NodeFile::Message),
                            false, false, std::nullopt};
      },
      [&found](const std::vector<NodeMailMove>& batch) {
        EXPECT_FALSE(NodeLockHeld()) << "shown with the lock let go";
        for (const NodeMailMove& mail : batch) {
          found.push_back(mail.found);
          if (mail.found) {
            EXPECT_EQ(mail.result, FlowRewrite::Done) << mail.files.base;
          }
        }
      });
  ASSERT_EQ(found.size(), static_cast<std::size_t>(Nodes));
  for (int n = 1; n <= Nodes; ++n) {
    EXPECT_EQ(found[n - 1], n != 5) << n;
    if (n == 5) continue;
    EXPECT_FALSE(FileExists(std::to_string(n) + ".FLS")) << n;
    EXPECT_EQ(ReadFile(std::to_string(n) + ".FLO"),
              CrLfLines({"ATTACH.ZIP", std::to_string(n) + ".HLO"}))
        << n;
  }
  EXPECT_EQ(ReadFile("5.FLO"), CrLfLines({"5.FLS", "ATTACH.ZIP"}));
  EXPECT_EQ(ReadFile("70.HLO"), CrLfLines({"held before", "[END]", "mail 70"}));
}

TEST_F(NodeMailBatchTest, BatchesAreBoundedAndInOrder) {
  WaitingMail();
  EXPECT_EQ(HoldAll(host), (std::vector<std::size_t>{NodeBatchSize, Nodes - NodeBatchSize}));
}

TEST_F(NodeMailBatchTest, ADiskFullInsideABatchLosesNoMailAndLeavesNoneUnlisted) {
  // The disk fills up at points spread over the first batch and the second.
  for (const std::uint64_t budget : {200u, 900u, 1500u, 2100u, 2600u}) {
    SCOPED_TRACE("disk full after " + std::to_string(budget) + " bytes");
    WaitingMail();
    FaultyFileSystem faulty{host.fs};
    faulty.SetByteBudget(budget);
    Host full{faulty, fake.console, fake.clock, fake.env, fake.commands};
    HoldAll(full);
    ExpectNoMailLostOrUnlisted();
    int held = 0;
    for (int n = 1; n <= Nodes; ++n) held += FileExists(FilesOf(n).Held()) ? 1 : 0;
    EXPECT_LT(held, Nodes) << "the disk did not fill up inside the run";
    // Run again with room, after the moves broken off are finished, every
    // node is held and listed once.
    FinishBrokenMailMoves(host, NodeFiles{"", "*"}, NodeFile::Message, NodeFile::Held,
                          [](const NodeFiles& files) { return files.Name(NodeFile::Message); });
    HoldAll(host);
    for (int n = 1; n <= Nodes; ++n) {
      const NodeFiles files = FilesOf(n);
      EXPECT_FALSE(FileExists(files.Message())) << n;
      EXPECT_EQ(ReadFile(files.Flow()), CrLfLines({"ATTACH.ZIP", files.Held()})) << n;
      RemoveFile(files.Held());
    }
  }
}

TEST_F(NodeMailBatchTest, FinishingBrokenMovesDropsOnlyTheMovedFilesOldLine) {
  // 3 moved, its flow file still listing the waiting file; 4 lists a file
  // whose name ends like its own waiting one; 6 has mail waiting and held.
  WriteFile("3.HLO", CrLfLines({"m"}));
  WriteFile("3.FLO", CrLfLines({"C:\\K\\3.FLS", "A.TXT", "3.HLO"}));
  WriteFile("4.HLO", CrLfLines({"n"}));
  WriteFile("4.FLO", CrLfLines({"C:\\FILES\\14.FLS", "4.HLO"}));
  WriteFile("6.FLS", CrLfLines({"w"}));
  WriteFile("6.HLO", CrLfLines({"h"}));
  WriteFile("6.FLO", CrLfLines({"6.FLS", "6.HLO"}));
  FinishBrokenMailMoves(host, NodeFiles{"", "*"}, NodeFile::Message, NodeFile::Held,
                        [](const NodeFiles& files) { return files.Name(NodeFile::Message); });
  EXPECT_EQ(ReadFile("3.FLO"), CrLfLines({"A.TXT", "3.HLO"}));
  EXPECT_EQ(ReadFile("4.FLO"), CrLfLines({"C:\\FILES\\14.FLS", "4.HLO"}));
  EXPECT_EQ(ReadFile("6.FLO"), CrLfLines({"6.FLS", "6.HLO"}));
}

}  // namespace
}  // namespace talvo
