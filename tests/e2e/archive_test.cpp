// TALVOARC run as a user runs it: archiving the sample node's read message,
// then the reader in a real 80x25 terminal; and archiving and exporting
// killed at any moment or on a full disk, after which every message is whole
// in the library or in the archive.

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/command_runner.h"
#include "tests/e2e/faults.h"
#include "tests/e2e/talvou_node.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_terminal.h"

namespace talvo {
namespace {

using test::CrLfLines;
using test::ReadFile;
using test::WriteFile;

// The first line of a message as the library mode marks it when read.
std::string MarkedRead(const std::string& bytes) {
  const std::size_t end = bytes.find("\r\n");
  return bytes.substr(0, end) + "  [READ] " + bytes.substr(end);
}

// The same message as the archive holds it.
std::string Archived(const std::string& markedBytes) {
  const std::size_t end = markedBytes.find("\r\n");
  return markedBytes.substr(0, end) + " [ARCHIVED]" + markedBytes.substr(end);
}

class ArchiveNode : public TalvouNode {
 protected:
  test::RunResult Talvoarc(const std::vector<std::string>& arguments,
                           const std::string& input = "") {
    test::RunOptions options;
    options.arguments = arguments;
    options.workingDirectory = kivran;
    options.setEnvironment["TALVO_DRIVE_C"] = temp_.path();
    options.unsetEnvironment = {"COMSPEC"};
    options.input = input;
    options.fakeTime = !test::FakeTimeLibrary().empty();
    return test::RunBuiltProgram("TALVOARC", options);
  }
  std::vector<std::string> ArchiveNames() const { return test::ListDirectory(Path("ARCHIVE")); }
};

TEST_F(ArchiveNode, ArchivesTheReadMessageOfTheSampleNode) {
  const std::string first = Read("KIVRAN.001");
  const std::string second = Read("KIVRAN.002");
  test::WriteFile(Path("KIVRAN.001"), MarkedRead(first));
  test::RunResult run = Talvoarc({});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(run.out,
            "\r\nTALVO V.E.L.D.O. Message Archive Utility - Version 1.40\r\n\r\n"
            "Use: TALVOARC R to archive and read messages.\r\n\r\n"
            "Archive Directory: C:\\KIVRAN\\ARCHIVE\r\n"
            "Checking: C:\\KIVRAN\\KIVRAN.001 - will archive as: C:\\KIVRAN\\ARCHIVE\\1.MSG\r\n"
            "\rChecking: C:\\KIVRAN\\KIVRAN.002\r"
            "Archival complete.\r\n");
  EXPECT_EQ(ReadFile(Path("ARCHIVE/1.MSG")), Archived(MarkedRead(first)));
  EXPECT_FALSE(Exists("KIVRAN.001"));
  EXPECT_EQ(Read("KIVRAN.002"), second);

  // A second run finds nothing more to archive.
  run = Talvoarc({});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(ArchiveNames(), (std::vector<std::string>{"1.MSG"}));

  std::filesystem::remove(Path("TALVO.OVR"));
  run = Talvoarc({"R"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "\r\nTALVO.OVR not located in this directory.  Halting.\r\n");
}

// --- In a real terminal -------------------------------------------------------

class ArchiveInTmux : public ArchiveNode {
 protected:
  void SetUp() override { TALVO_REQUIRE_TMUX(); }
  void Start(const std::string& arguments) {
    terminal_ = std::make_unique<test::TmuxTerminal>(
        kivran, "env -u COMSPEC TALVO_DRIVE_C=" + ShellQuote(temp_.path()) + " " +
                    ShellQuote(test::BuiltProgram("TALVOARC")) + " " + arguments);
  }
  // Waits until the screen shows the text; says what it shows otherwise.
  ::testing::AssertionResult Shows(const std::string& text) {
    if (terminal_->WaitFor(text, 10000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no " << text << " on\n" << terminal_->Screen();
  }

  std::unique_ptr<test::TmuxTerminal> terminal_;
};

TEST_F(ArchiveInTmux, PagesDeletesExportsAndQuitsOnAnEightyByTwentyFiveScreen) {
  const std::string first = Read("KIVRAN.001");
  test::WriteFile(Path("KIVRAN.001"), MarkedRead(first));
  // A long message waits in the archive as number 2, a short one as 3.
  test::MakeDirectories(Path("ARCHIVE"));
  std::vector<std::string> longMessage{"FLASH MESSAGE FOR --> ANNA BERG", "Subj: THE LONG ONE"};
  for (int n = 1; n <= 30; ++n) longMessage.push_back("Line " + std::to_string(n) + " of many");
  test::WriteFile(Path("ARCHIVE/2.MSG"), CrLfLines(longMessage));
  test::WriteFile(Path("ARCHIVE/3.MSG"), CrLfLines({"FLASH MESSAGE FOR --> ANNA BERG",
                                                     "Subj: THE SHORT ONE"}));
  // 1 is free: the sample's read message is archived as 1.
  Start("R");
  const std::string next = "[ENTER] = NEXT, F)rwd, B)ack, D)el, E)xport, #)jump, L)ibrary, Q)uit:";
  const std::string more = "[ENTER] = MORE, F)rwd, B)ack, D)el, E)xport, #)jump, L)ibrary, Q)uit:";
  ASSERT_TRUE(Shows("Q)uit:"));
  std::vector<std::string> rows = terminal_->Rows();
  EXPECT_EQ(rows[0], "Archive File: C:\\KIVRAN\\ARCHIVE\\1.MSG");
  EXPECT_EQ(rows[1], "FLASH MESSAGE FOR --> ANNA BERG  [READ]  [ARCHIVED]");
  EXPECT_EQ(rows[5], "Subj: WELCOME TO THE NET");
  EXPECT_EQ(rows[24], "1/3  " + next);
  std::vector<std::string> coloured = terminal_->Rows("-e");
  EXPECT_NE(coloured[0].find("\x1b[97m"), std::string::npos) << coloured[0];   // white
  // capture-pane writes a colour where it changes.
  EXPECT_EQ(coloured[1].rfind("\x1b[93mFLASH MESSAGE", 0), 0u) << coloured[1];  // yellow
  EXPECT_EQ(coloured[3].rfind("\x1b[36m      Lighthouse", 0), 0u) << coloured[3];  // cyan
  EXPECT_EQ(coloured[11].rfind("\x1b[37m--* From:", 0), 0u) << coloured[11];  // light grey
  EXPECT_NE(coloured[24].find("\x1b[91m"), std::string::npos) << coloured[24]; // light red
  EXPECT_EQ(terminal_->Display("#{cursor_flag}"), "1\n");

  // F: the long message, 23 lines to the first page.
  terminal_->Type("f");
  ASSERT_TRUE(Shows("2/3  [ENTER] = MORE"));
  rows = terminal_->Rows();
  EXPECT_EQ(rows[0], "Archive File: C:\\KIVRAN\\ARCHIVE\\2.MSG");
  EXPECT_EQ(rows[23], "Line 21 of many");
  EXPECT_EQ(rows[24], "2/3  " + more);
  terminal_->Press("Enter");
  ASSERT_TRUE(Shows("2/3  [ENTER] = NEXT"));
  rows = terminal_->Rows();
  EXPECT_EQ(rows[24], "2/3  " + next);
  EXPECT_EQ(rows[1], "Line 22 of many");
  EXPECT_EQ(rows[9], "Line 30 of many");
  EXPECT_EQ(rows[10], "");

  // D: 2 goes, 3 becomes 2; forward to 3, which is no more: 1 again.
  terminal_->Type("d");
  ASSERT_TRUE(Shows("1/2  [ENTER] = NEXT"));
  EXPECT_EQ(ArchiveNames(), (std::vector<std::string>{"1.MSG", "2.MSG"}));
  EXPECT_NE(ReadFile(Path("ARCHIVE/2.MSG")).find("THE SHORT ONE"), std::string::npos);

  // E: back into the library as unread, into the slot it came from.
  terminal_->Type("e");
  ASSERT_TRUE(terminal_->WaitUntil([&] { return Exists("KIVRAN.001"); }, 10000));
  ASSERT_TRUE(Shows("1/2  [ENTER] = NEXT"));
  EXPECT_EQ(Read("KIVRAN.001"), first.substr(0, first.find("\r\n")) + "  " +
                                    first.substr(first.find("\r\n")));

  terminal_->Type("q");
  EXPECT_TRUE(terminal_->EndsWith(0, 10000));
  EXPECT_EQ(ArchiveNames(), (std::vector<std::string>{"1.MSG", "2.MSG"}));
}

// --- Faults -------------------------------------------------------------------

// Fills the file system of the path's directory up to the given number of
// free pages.
void FillLeaving(const std::string& path, int pages) {
  struct statvfs space {};
  ASSERT_EQ(::statvfs(std::filesystem::path(path).parent_path().c_str(), &space), 0);
  const std::uint64_t unit = space.f_frsize;
  const std::uint64_t fill = static_cast<std::uint64_t>(space.f_bavail) * unit;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  const std::string block(unit, 'F');
  for (std::uint64_t done = unit * static_cast<std::uint64_t>(pages); done < fill; done += unit)
    std::fwrite(block.data(), 1, block.size(), out);
  std::fclose(out);
}

// Read and unread messages in the library slots of a node, and older
// messages in its archive; what each looks like where it may be found.
class ArchiveFaults : public test::TemporaryDirectoryTest {
 protected:
  struct Message {
    std::string library;  // the slot's bytes
    std::string archived;  // the archive file's bytes; empty for an unread one
  };

  // The nodes lie on a tmpfs of the test's own where one can be mounted (no
  // disk syncs); elsewhere on the disk.
  std::string FastRoot() {
    if (!fast_) fast_ = std::make_unique<test::SmallFileSystem>(temp_ / "fast", 512u << 20);
    return fast_->Mounted() ? temp_ / "fast" : temp_.path();
  }

  std::unique_ptr<test::FaultNode> NewNode(const std::string& under) {
    auto node = std::make_unique<test::FaultNode>(under + "/node" + std::to_string(++nodes_));
    WriteFile(node->Kivran("TALVO.OVR"), "");
    return node;
  }

  // Slots 1 to slots, every third one unread; archive files 1 to 10 and 12.
  void FillLibrary(const test::FaultNode& node, int slots, int bodyLines) {
    messages_.clear();
    for (int k = 1; k <= slots; ++k) {
      const std::string id = "MSG" + std::to_string(k);
      std::vector<std::string> lines = test::FaultMessage(id, bodyLines);
      const bool read = k % 3 != 0;
      if (read) lines[0] += "  [READ] ";
      Message message{CrLfLines(lines), ""};
      if (read) {
        lines[0] += " [ARCHIVED]";
        message.archived = CrLfLines(lines);
      }
      messages_[id] = message;
      char name[16];
      std::snprintf(name, sizeof name, "KIVRAN.%03d", k);
      WriteFile(node.Kivran(name), message.library);
    }
    test::MakeDirectories(node.Kivran("ARCHIVE"));
    for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
      const std::string id = "OLD" + std::to_string(n);
      messages_[id] = {"", CrLfLines(test::FaultMessage(id, 3))};
      WriteFile(node.Kivran("ARCHIVE/" + std::to_string(n) + ".MSG"), messages_[id].archived);
    }
  }

  // Where each message is: every one whole, read ones in the library or the
  // archive, unread ones in the library only; at most repeats of them twice.
  // The old archive files keep their numbers.
  void ExpectEveryMessageWhole(const test::FaultNode& node, int repeats) {
    std::map<std::string, std::vector<std::string>> places;
    for (const std::string& name : test::ListDirectory(node.Kivran(""))) {
      if (name.rfind("KIVRAN.", 0) != 0 || name == "KIVRAN.CFG") continue;
      const std::string text = ReadFile(node.Kivran(name));
      const auto found = std::find_if(messages_.begin(), messages_.end(), [&](const auto& m) {
        return !m.second.library.empty() && m.second.library == text;
      });
      EXPECT_NE(found, messages_.end()) << name << " holds no whole message";
      if (found != messages_.end()) places[found->first].push_back(name);
    }
    int temporaries = 0;
    for (const std::string& name : test::ListDirectory(node.Kivran("ARCHIVE"))) {
      if (name[0] == '.') {
        ++temporaries;
        continue;
      }
      const std::string text = ReadFile(node.Kivran("ARCHIVE/" + name));
      const auto found = std::find_if(messages_.begin(), messages_.end(), [&](const auto& m) {
        return m.second.archived == text;
      });
      EXPECT_NE(found, messages_.end()) << "ARCHIVE/" << name << " holds no whole message";
      if (found != messages_.end()) places[found->first].push_back("ARCHIVE/" + name);
    }
    EXPECT_LE(temporaries, 1);
    int twice = 0;
    for (const auto& [id, message] : messages_) {
      const std::vector<std::string>& at = places[id];
      EXPECT_GE(at.size(), 1u) << id << " is lost";
      EXPECT_LE(at.size(), 2u) << id;
      if (at.size() == 2) ++twice;
      if (message.archived.empty()) {
        EXPECT_EQ(at.size(), 1u) << id;
      }
      if (id.rfind("OLD", 0) == 0 && !at.empty()) {
        EXPECT_EQ(at[0], "ARCHIVE/" + id.substr(3) + ".MSG");
      }
    }
    EXPECT_LE(twice, repeats);
  }

  // After a finished run: the read messages are all in the archive.
  void ExpectAllArchived(const test::FaultNode& node) {
    for (const auto& [id, message] : messages_) {
      if (message.library.empty() || message.archived.empty()) continue;
      char name[16];
      std::snprintf(name, sizeof name, "KIVRAN.%03d", std::stoi(id.substr(3)));
      EXPECT_FALSE(test::FileExists(node.Kivran(name))) << id << " is still in the library";
    }
  }

  void KillAtMoments(const std::function<void(test::FaultNode&)>& setUp,
                     const std::vector<std::string>& arguments, const std::string& input,
                     const std::function<void(test::FaultNode&, bool)>& check);

  std::map<std::string, Message> messages_;
  std::unique_ptr<test::SmallFileSystem> fast_;
  int nodes_ = 0;
  std::mt19937 random_{20261220};
};

// Runs TALVOARC whole once on a node set up by setUp to learn how long it
// takes, then on fresh nodes kills it after delays spread over that time.
// check(node, finished) runs after each kill and after a second run that
// finishes the job.
void ArchiveFaults::KillAtMoments(const std::function<void(test::FaultNode&)>& setUp,
                                  const std::vector<std::string>& arguments,
                                  const std::string& input,
                                  const std::function<void(test::FaultNode&, bool)>& check) {
  constexpr int Kills = 6;
  int wholeMs = 0;
  {
    const auto node = NewNode(FastRoot());
    setUp(*node);
    test::RunResult run;
    wholeMs = test::MillisecondsOf(
        [&] { run = test::RunBuiltProgram("TALVOARC", node->Options(arguments, input)); });
    ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
    check(*node, true);
  }
  std::uniform_int_distribution<int> jitter(0, std::max(1, wholeMs / Kills));
  int killed = 0;
  for (int n = 0; n < Kills; ++n) {
    const int delay = 1 + wholeMs * n / Kills + jitter(random_);
    SCOPED_TRACE("killed after " + std::to_string(delay) + " of " + std::to_string(wholeMs) +
                 " ms");
    const auto node = NewNode(FastRoot());
    setUp(*node);
    test::RunOptions options = node->Options(arguments, input);
    options.timeoutMs = delay;
    if (test::RunBuiltProgram("TALVOARC", options).timedOut) ++killed;
    check(*node, false);
    const test::RunResult again = test::RunBuiltProgram("TALVOARC", node->Options(arguments, input));
    ASSERT_EQ(again.exitCode, 0) << test::Describe(again);
    check(*node, true);
  }
  EXPECT_GT(killed, 0) << "no run was killed: the job is too quick";
}

TEST_F(ArchiveFaults, ArchivingKilledAtAnyMomentLosesNoMessage) {
  KillAtMoments([&](test::FaultNode& node) { FillLibrary(node, 100, 800); }, {}, "",
                [&](test::FaultNode& node, bool finished) {
                  // A kill between the archive file's rename and the slot's
                  // deletion leaves that one message in both places, and the
                  // next run archives it again.
                  ExpectEveryMessageWhole(node, 1);
                  if (finished) ExpectAllArchived(node);
                });
}

TEST_F(ArchiveFaults, RenumberingKilledAtAnyMomentKeepsEveryFile) {
  // 1, then 3 to 800: Q moves 799 files down by one.
  const auto setUp = [&](test::FaultNode& node) {
    messages_.clear();
    test::MakeDirectories(node.Kivran("ARCHIVE"));
    for (int n = 1; n <= 800; ++n) {
      if (n == 2) continue;
      const std::string id = "ARC" + std::to_string(n);
      messages_[id] = {"", CrLfLines(test::FaultMessage(id, 2))};
      WriteFile(node.Kivran("ARCHIVE/" + std::to_string(n) + ".MSG"), messages_[id].archived);
    }
  };
  KillAtMoments(setUp, {"R"}, "Q", [&](test::FaultNode& node, bool finished) {
    std::set<std::string> found;
    std::vector<std::string> names = test::ListDirectory(node.Kivran("ARCHIVE"));
    for (const std::string& name : names) {
      const std::string text = ReadFile(node.Kivran("ARCHIVE/" + name));
      const auto message = std::find_if(messages_.begin(), messages_.end(),
                                        [&](const auto& m) { return m.second.archived == text; });
      ASSERT_NE(message, messages_.end()) << name;
      EXPECT_TRUE(found.insert(message->first).second) << message->first << " twice";
    }
    EXPECT_EQ(found.size(), messages_.size());
    if (finished) {
      EXPECT_TRUE(test::FileExists(node.Kivran("ARCHIVE/799.MSG")));
      EXPECT_FALSE(test::FileExists(node.Kivran("ARCHIVE/800.MSG")));
    }
  });
}

TEST_F(ArchiveFaults, ArchivingOnAFullDiskLeavesMessagesInTheLibrary) {
  const auto check = [&](test::FaultNode& node, const test::RunResult& run) {
    EXPECT_FALSE(run.timedOut) << test::Describe(run);
    ExpectEveryMessageWhole(node, 0);
    EXPECT_EQ(test::LeftTemporaries(node.Kivran("ARCHIVE")), 0);
    const test::RunResult again = test::RunBuiltProgram("TALVOARC", node.Options());
    ASSERT_EQ(again.exitCode, 0) << test::Describe(again);
    ExpectEveryMessageWhole(node, 0);
    ExpectAllArchived(node);
  };
  FillLibrary(*NewNode(FastRoot()), 12, 50);
  const long long size = static_cast<long long>(messages_["MSG1"].archived.size());
  for (const long long limit : {0LL, 100LL, size / 2, size - 1}) {
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
    const auto node = NewNode(FastRoot());
    FillLibrary(*node, 12, 50);
    test::RunOptions options = node->Options();
    options.fileSizeLimit = limit;
    const test::RunResult run = test::RunBuiltProgram("TALVOARC", options);
    EXPECT_EQ(run.exitCode, 1) << test::Describe(run);
    EXPECT_NE(run.out.find("stays in the library."), std::string::npos) << run.out;
    check(*node, run);
  }
  test::SmallFileSystem disk(temp_ / "full", 16u << 20);
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  for (const int pages : {0, 1, 3}) {
    SCOPED_TRACE(std::to_string(pages) + " pages free");
    const auto node = NewNode(temp_ / "full");
    FillLibrary(*node, 30, 60);
    const std::string filler = temp_ / "full/FILLER";
    FillLeaving(filler, pages);
    const test::RunResult run = test::RunBuiltProgram("TALVOARC", node->Options());
    std::filesystem::remove(filler);
    check(*node, run);
  }
}

TEST_F(ArchiveFaults, ExportOnAFullDiskTakesNoSlotOrAWholeOne) {
  for (const long long limit : {0LL, 1000LL, 5000LL, -1LL}) {
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
    const auto node = NewNode(FastRoot());
    test::MakeDirectories(node->Kivran("ARCHIVE"));
    // Ten lines of 600 characters each, the first marked read.
    std::vector<std::string> lines{"FLASH MESSAGE FOR --> SYSOP  [READ]  [ARCHIVED]"};
    for (int n = 1; n < 10; ++n) lines.push_back(std::string(600, static_cast<char>('a' + n)));
    WriteFile(node->Kivran("ARCHIVE/1.MSG"), CrLfLines(lines));
    lines[0] = "FLASH MESSAGE FOR --> SYSOP  ";
    test::RunOptions options = node->Options({"R"}, "E Q");
    options.fileSizeLimit = limit;
    const test::RunResult run = test::RunBuiltProgram("TALVOARC", options);
    EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
    const bool exported = test::FileExists(node->Kivran("KIVRAN.001"));
    if (exported) {
      EXPECT_EQ(ReadFile(node->Kivran("KIVRAN.001")), CrLfLines(lines));
    }
    EXPECT_EQ(exported, limit < 0 || limit >= static_cast<long long>(CrLfLines(lines).size()))
        << run.out;
    EXPECT_EQ(test::LeftTemporaries(node->Kivran("")), 0);
    EXPECT_FALSE(test::FileExists(node->Kivran("KIVRAN.002")));
  }
}

TEST_F(ArchiveFaults, TwoRunsAtOnceArchiveEachMessageOnce) {
  for (int round = 0; round < 10 && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto node = NewNode(FastRoot());
    FillLibrary(*node, 100, 20);
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    const auto run = [&] {
      start.wait();
      return test::RunBuiltProgram("TALVOARC", node->Options());
    };
    std::future<test::RunResult> first = std::async(std::launch::async, run);
    std::future<test::RunResult> second = std::async(std::launch::async, run);
    go.set_value();
    EXPECT_EQ(first.get().exitCode, 0);
    EXPECT_EQ(second.get().exitCode, 0);
    ExpectEveryMessageWhole(*node, 0);
    ExpectAllArchived(*node);
  }
}

}  // namespace
}  // namespace talvo
