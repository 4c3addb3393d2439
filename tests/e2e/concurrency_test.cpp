// Two programs of one node started at the same moment, again and again on a
// fresh node: whichever goes first, every message is whole, there exactly
// once and where it belongs, and every flow line that either program wrote
// is there. Then the node lock itself: a program that waits for it gives up
// after its time limit having changed nothing, and a holder that is killed
// leaves nothing behind that blocks the next run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/faults.h"
#include "tests/support/caller_dialogue.h"
#include "tests/support/test_support.h"

namespace talvo::test {
namespace {

// Runs of each pair; each starts both programs at once on a fresh node.
constexpr int Rounds = 50;

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : "; ") + text;
  return joined;
}

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

std::vector<std::string> LinesOf(const std::string& hostPath) {
  return FileExists(hostPath) ? SplitFileLines(ReadFile(hostPath)).lines
                              : std::vector<std::string>{};
}

int Count(const std::vector<std::string>& lines, const std::string& wanted) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return UpperText(line) == UpperText(wanted);
  }));
}

struct Program {
  std::string name;
  RunOptions options;
};

// Starts both programs as close together as two threads can.
std::pair<RunResult, RunResult> RunAtOnce(const Program& first, const Program& second) {
  std::promise<void> go;
  std::shared_future<void> start = go.get_future().share();
  auto run = [&start](const Program& program) {
    start.wait();
    return RunBuiltProgram(program.name, program.options);
  };
  std::future<RunResult> a = std::async(std::launch::async, run, first);
  std::future<RunResult> b = std::async(std::launch::async, run, second);
  go.set_value();
  return {a.get(), b.get()};
}

class Concurrency : public TemporaryDirectoryTest {
 protected:
  void SetUp() override {
    // Both threads' runners set SIGPIPE aside and back; ignored throughout,
    // it stays ignored whatever the order.
    ::signal(SIGPIPE, SIG_IGN);
    // The rounds' nodes lie in memory where that can be had, so that the
    // flush of every replaced file does not spread the programs' work thin.
    std::string pattern = "/dev/shm/talvo-concurrency-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) memory_ = pattern;
  }
  void TearDown() override {
    if (memory_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(memory_, ignored);
  }

  // A fresh node for round n.
  FaultNode Node(int round) {
    const std::string name = "round" + std::to_string(round);
    const std::string root = memory_.empty() ? temp_ / name : memory_ + "/" + name;
    MakeDirectories(root + "/FILES");
    return FaultNode(root);
  }

  std::string memory_;

  static Program Talvou(const FaultNode& node, std::vector<std::string> arguments) {
    return {"TALVOU", node.Options(std::move(arguments))};
  }
  static Program Talvorte(const FaultNode& node) { return {"TALVORTE", node.Options()}; }

  // Each pair's checks, with the round and both runs named on failure.
  template <typename Check>
  void EachRound(const std::function<std::pair<Program, Program>(const FaultNode&,
                                                                 MessageCensus&)>& setUp,
                 const Check& check) {
    for (int round = 0; round < Rounds && !HasFailure(); ++round) {
      const FaultNode node = Node(round);
      MessageCensus census;
      const auto [first, second] = setUp(node, census);
      const auto [a, b] = RunAtOnce(first, second);
      SCOPED_TRACE("round " + std::to_string(round) + "\n" + first.name + ": " + Describe(a) +
                   "\n" + second.name + ": " + Describe(b));
      ASSERT_EQ(a.exitCode, 0);
      ASSERT_EQ(b.exitCode, 0);
      check(node, census, a, b);
    }
  }
};

// The message files of the Kivran area (and the inbound area's), scanned.
void ScanNode(const FaultNode& node, MessageCensus& census) {
  census.ClearScan();
  for (const std::string& name : ListDirectory(node.Kivran(""))) {
    const std::string upper = UpperText(name);
    if (EndsWithText(upper, ".FLS") || EndsWithText(upper, ".HLO"))
      census.Scan(node.Kivran(name), "KIVRAN/" + upper);
  }
  for (const std::string& name : ListDirectory(node.Inbound("")))
    census.Scan(node.Inbound(name), "INBOUND/" + UpperText(name));
}

// Every message whole and exactly once, in one of the files allowed for it;
// every message file listed in its flow file and no flow line naming one
// that is gone.
void ExpectEachMessageOnceWhereItBelongs(
    const FaultNode& node, const MessageCensus& census,
    const std::function<bool(const std::string& id, const std::string& place)>& allowed) {
  EXPECT_TRUE(census.Faults().empty()) << Joined(census.Faults());
  for (const auto& [id, lines] : census.Expected()) {
    EXPECT_EQ(census.Copies(id), 1) << id << ": " << Joined(census.Places(id));
    for (const std::string& place : census.Places(id))
      EXPECT_TRUE(allowed(id, place)) << id << " found in " << place;
  }
  EXPECT_TRUE(node.UnlistedMessageFiles().empty()) << Joined(node.UnlistedMessageFiles());
  EXPECT_TRUE(node.ListedButMissing().empty()) << Joined(node.ListedButMissing());
  EXPECT_EQ(LeftTemporaries(node.Kivran("")), 0);
}

// Node n's mail, waiting in its .FLS, and listed.
std::string NodeBase(int n) { return std::to_string(12400 + n); }

void WriteNodeMail(const FaultNode& node, MessageCensus& census, int n, const std::string& ext) {
  const std::string base = NodeBase(n);
  const std::string id = "N" + std::to_string(n) + ext;
  WriteMessages(census, node.Kivran(base + ext), {{id, 3 + n % 5}});
  std::vector<std::string> flow = LinesOf(node.Kivran(base + ".FLO"));
  flow.push_back(FaultNode::Listed(base + ext));
  WriteFile(node.Kivran(base + ".FLO"), CrLfLines(flow));
}

bool InNodeMail(const std::string& place, const std::string& base) {
  return place == "KIVRAN/" + base + ".FLS" || place == "KIVRAN/" + base + ".HLO";
}

TEST_F(Concurrency, HoldingAllWhileRoutingLosesNoMail) {
  constexpr int Nodes = 40, Routed = 12;
  EachRound(
      [&](const FaultNode& node, MessageCensus& census) {
        std::vector<std::string> control;
        for (int n = 0; n < Nodes; ++n) WriteNodeMail(node, census, n, ".FLS");
        for (int r = 0; r < Routed; ++r) {
          const std::string source = std::to_string(700 + r);
          WriteMessages(census, node.Inbound(source + ".FLS"), {{"R" + std::to_string(r), 6}});
          control.push_back("ROUTE " + source + " TO " + NodeBase(r * 3));
        }
        WriteFile(node.Kivran("TALVORTE.CTL"), CrLfLines(control));
        return std::pair{Talvou(node, {"-", "ALL"}), Talvorte(node)};
      },
      [&](const FaultNode& node, MessageCensus& census, const RunResult&, const RunResult&) {
        ScanNode(node, census);
        ExpectEachMessageOnceWhereItBelongs(node, census, [](const std::string& id,
                                                             const std::string& place) {
          const int n = std::stoi(id.substr(1));
          return InNodeMail(place, NodeBase(id[0] == 'R' ? n * 3 : n));
        });
      });
}

TEST_F(Concurrency, HoldingAndReleasingAllAtOnceLosesNoMail) {
  constexpr int Nodes = 60;
  EachRound(
      [&](const FaultNode& node, MessageCensus& census) {
        for (int n = 0; n < Nodes; ++n) {
          if (n % 3 != 1) WriteNodeMail(node, census, n, ".FLS");
          if (n % 3 != 0) WriteNodeMail(node, census, n, ".HLO");
        }
        WriteFile(node.Kivran("TALVORTE.CTL"), CrLfLines({"MARKSEND ALL"}));
        return std::pair{Talvou(node, {"-", "ALL"}), Talvorte(node)};
      },
      [&](const FaultNode& node, MessageCensus& census, const RunResult&, const RunResult&) {
        ScanNode(node, census);
        ExpectEachMessageOnceWhereItBelongs(
            node, census, [](const std::string& id, const std::string& place) {
              return InNodeMail(place, NodeBase(std::stoi(id.substr(1))));
            });
      });
}

// A message from 12/400 that earns a receipt.
void WriteReceiptRequest(const FaultNode& node) {
  WriteFile(node.Kivran("TALVO.OVR"), "");
  WriteFile(node.Kivran("KIVRAN.IDX"), CrLfLines({"12400.FLS,1-555-0199;9600 Lighthouse [R]"}));
  WriteFile(node.Inbound("A1.FLS"),
            CrLfLines({"", "FLASH MESSAGE FOR --> ANN SYSOP", "From: JOE at 12/400",
                       "Subj: TIDES", "", "High water at six.", "--* From: JOE",
                       "--* Date: Mar 05, 1991 at 08:20", "--* Subj: TIDES",
                       "--* Back: 12400.FLS"}));
}

TEST_F(Concurrency, ReceiptsWhileRoutingToTheSameNodeLoseNoMail) {
  TALVO_REQUIRE_FAKETIME();
  // The receipt as TALVOEX writes it when it runs alone.
  std::vector<std::string> receipt;
  {
    const FaultNode alone = Node(-1);
    WriteReceiptRequest(alone);
    RunOptions options = alone.Options({"R"});
    options.fakeTime = true;
    const RunResult run = RunBuiltProgram("TALVOEX", options);
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    receipt = LinesOf(alone.Kivran("12400.FLS"));
    ASSERT_FALSE(receipt.empty()) << Describe(run);
  }
  EachRound(
      [&](const FaultNode& node, MessageCensus& census) {
        WriteReceiptRequest(node);
        census.Expect("MAIL RECEIPT", receipt);
        WriteMessages(census, node.Inbound("777.FLS"), {{"ROUTED", 30}});
        WriteFile(node.Kivran("TALVORTE.CTL"), CrLfLines({"ROUTE 777 TO 12400"}));
        Program talvoex{"TALVOEX", node.Options({"R"})};
        talvoex.options.fakeTime = true;
        Program talvorte = Talvorte(node);
        talvorte.options.fakeTime = true;
        return std::pair{talvoex, talvorte};
      },
      [&](const FaultNode& node, MessageCensus& census, const RunResult& talvoex,
          const RunResult&) {
        census.ClearScan();
        census.Scan(node.Kivran("12400.FLS"), "KIVRAN/12400.FLS");
        const bool refused = Contains(talvoex.out, "Outgoing message!  Will not generate receipt.");
        EXPECT_TRUE(census.Faults().empty()) << Joined(census.Faults());
        EXPECT_EQ(census.Copies("ROUTED"), 1) << Joined(census.Places("ROUTED"));
        EXPECT_EQ(census.Copies("MAIL RECEIPT"), refused ? 0 : 1);
        EXPECT_FALSE(FileExists(node.Inbound("777.FLS")));
        EXPECT_EQ(LinesOf(node.Kivran("12400.FLO")),
                  std::vector<std::string>{FaultNode::Listed("12400.FLS")});
      });
}

TEST_F(Concurrency, TwoUnappendsTakeEverySlotOnce) {
  constexpr int Messages = 8;
  EachRound(
      [&](const FaultNode& node, MessageCensus& census) {
        for (const char* source : {"A", "B"}) {
          std::vector<std::pair<std::string, int>> messages;
          for (int m = 0; m < Messages; ++m)
            messages.push_back({std::string(source) + std::to_string(m), 2 + m});
          WriteMessages(census, node.Kivran(std::string(source) + ".TXT"), messages);
          // Each message of the file ends with its "[END]" line.
          WriteFile(node.Kivran(std::string(source) + ".TXT"),
                    ReadFile(node.Kivran(std::string(source) + ".TXT")) + "[END]\r\n");
        }
        return std::pair{Talvou(node, {"U", "A.TXT"}), Talvou(node, {"U", "B.TXT"})};
      },
      [&](const FaultNode& node, MessageCensus& census, const RunResult&, const RunResult&) {
        census.ClearScan();
        int slots = 0;
        for (const std::string& name : ListDirectory(node.Kivran(""))) {
          if (UpperText(name).rfind("KIVRAN.0", 0) != 0) continue;
          ++slots;
          census.Scan(node.Kivran(name), UpperText(name), true);
        }
        EXPECT_EQ(slots, 2 * Messages);
        EXPECT_TRUE(census.Faults().empty()) << Joined(census.Faults());
        for (const auto& [id, lines] : census.Expected())
          EXPECT_EQ(census.Copies(id), 1) << id << ": " << Joined(census.Places(id));
      });
}

TEST_F(Concurrency, TwoPollsToOneNodeMakeOnePoll) {
  EachRound(
      [&](const FaultNode& node, MessageCensus&) {
        WriteFile(node.root() + "/FILES/ONE.ZIP", "one");
        WriteFile(node.root() + "/FILES/TWO.ZIP", "two");
        return std::pair{Talvou(node, {"P", "12/400", "C:\\FILES\\ONE.ZIP"}),
                         Talvou(node, {"P", "12/400", "C:\\FILES\\TWO.ZIP"})};
      },
      [&](const FaultNode& node, MessageCensus&, const RunResult& one, const RunResult& two) {
        const char* const waiting = "Outbound mail already waiting for : C:\\KIVRAN\\12400.FLS";
        const bool oneRefused = Contains(one.out, waiting);
        ASSERT_NE(oneRefused, Contains(two.out, waiting)) << "exactly one poll is refused";
        const std::string attached = oneRefused ? "C:\\FILES\\TWO.ZIP" : "C:\\FILES\\ONE.ZIP";
        const std::vector<std::string> poll = LinesOf(node.Kivran("12400.FLS"));
        EXPECT_EQ(Count(poll, "Subj: Polling your system..."), 1);
        EXPECT_EQ(Count(poll, "[END]"), 0);
        EXPECT_EQ(Count(poll, "File Attached to Poll: " + attached), 1);
        EXPECT_EQ(LinesOf(node.Kivran("12400.FLO")),
                  (std::vector<std::string>{FaultNode::Listed("12400.FLS"), attached}));
      });
}

// An archiver stand-in under COMSPEC: "ARCA packet file" notes the file in
// the packet, taking a moment as an archiver does.
std::string WriteArchiverStandIn(const std::string& directory) {
  const std::string path = directory + "/archiver.sh";
  WriteFile(path, "#!/bin/sh\nset -- $2\nprintf '%s\\n' \"$3\" >> \"$2\"\nsleep 0.005\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

TEST_F(Concurrency, PollWhilePackingKeepsItsFlowLines) {
  constexpr int Attachments = 5;
  const std::string archiver = WriteArchiverStandIn(temp_.path());
  EachRound(
      [&](const FaultNode& node, MessageCensus&) {
        std::vector<std::string> flow;
        for (int a = 0; a < Attachments; ++a) {
          const std::string name = "F" + std::to_string(a) + ".ZIP";
          WriteFile(node.root() + "/FILES/" + name, name);
          flow.push_back("C:\\FILES\\" + name);
        }
        WriteFile(node.Kivran("12400.FLO"), CrLfLines(flow));
        WriteFile(node.root() + "/FILES/ATT.ZIP", "attached");
        WriteFile(node.Kivran("TALVOPAC.CTL"), CrLfLines({"INBOUND C:\\INBOUND\\", "12400 A"}));
        Program talvopac{"TALVOPAC", node.Options()};
        talvopac.options.setEnvironment["COMSPEC"] = archiver;
        talvopac.options.unsetEnvironment.clear();
        return std::pair{talvopac, Talvou(node, {"P", "12/400", "C:\\FILES\\ATT.ZIP"})};
      },
      [&](const FaultNode& node, MessageCensus&, const RunResult&, const RunResult& poll) {
        ASSERT_FALSE(Contains(poll.out, "already waiting")) << poll.out;
        const std::vector<std::string> flow = LinesOf(node.Kivran("12400.FLO"));
        const std::vector<std::string> packet = LinesOf(node.Kivran("12400.TVA"));
        ASSERT_FALSE(flow.empty());
        // The packet first, by its path from the start directory.
        EXPECT_TRUE(EndsWithText(flow.front(), "12400.TVA")) << Joined(flow);
        for (int a = 0; a < Attachments; ++a) {
          const std::string name = "C:\\FILES\\F" + std::to_string(a) + ".ZIP";
          EXPECT_EQ(Count(packet, name), 1) << name;
          EXPECT_EQ(Count(flow, name), 0) << name;
        }
        // The poll's lines: listed, or packed when the poll came first.
        for (const std::string& line : {FaultNode::Listed("12400.FLS"),
                                        std::string("C:\\FILES\\ATT.ZIP")})
          EXPECT_EQ(Count(flow, line) + Count(packet, line), 1)
              << line << " in flow: " << Joined(flow) << " packet: " << Joined(packet);
        const std::vector<std::string> message = LinesOf(node.Kivran("12400.FLS"));
        EXPECT_EQ(Count(message, "Subj: Polling your system..."), 1);
      });
}

// A caller of TALVORM enters a message for 12/400; at the moment the address
// is confirmed, TALVOU polls 12/400.
class RemoteEntry : public Concurrency {
 protected:
  static constexpr const char* Confirm = "(Y/n)      : ";

  // The caller up to the address's confirmation; false when a question did
  // not come.
  static bool EnterMessage(CallerDialogue& call, const FaultNode& node) {
    std::map<std::string, std::string> env{{"TALVO_DRIVE_C", node.root()},
                                           {"TALVO_COM1", "stdio"},
                                           {"LD_PRELOAD", FakeTimeLibrary()},
                                           {"FAKETIME", FixedFakeTime}};
    if (!call.Start(BuiltProgram("TALVORM"), {"2400", "1"}, node.Kivran(""), env)) return false;
    for (const auto& [question, answer] :
         std::vector<std::pair<std::string, std::string>>{{"Q)uit  : ", "E"},
                                                          {"    To  : ", "Bob Lee\r"},
                                                          {"    From: ", "\r"},
                                                          {":Subj: ", "Tides\r"},
                                                          {"  6:", "High water at six.\r"},
                                                          {"  7:", "\r"},
                                                          {"A)bort   : ", "S"},
                                                          {"CR=END) : ", "12/400\r"}})
      if (!call.Answer(question, answer)) return false;
    return call.WaitFor(Confirm);
  }
  // The rest of the call: A)ppend when the poll came first and the message
  // file is there, no attachment, no more addresses, no library copy, hang up.
  static bool FinishCall(CallerDialogue& call) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool next = false;
    while (!next && std::chrono::steady_clock::now() < deadline) {
      if (call.WaitFor("A)ppend, S)kip : ", 20)) call.Send("A");
      next = call.WaitFor("]=END) : ", 20);  // the attachment question
    }
    if (!next) return false;
    call.Send("\r");
    for (const auto& [question, answer] : std::vector<std::pair<std::string, std::string>>{
             {"CR=END) : ", "\r"}, {"(y/N) : ", "N"}, {"(N/y)     : ", "N"}})
      if (!call.Answer(question, answer)) return false;
    call.HangUp();
    return call.Wait() == 1;  // the end of a call is loss of carrier
  }
  static Program Poll(const FaultNode& node) {
    Program poll = Talvou(node, {"P", "12/400"});
    poll.options.fakeTime = true;
    return poll;
  }
};

TEST_F(RemoteEntry, AMessageEnteredWhileAPollIsMadeLosesNeither) {
  TALVO_REQUIRE_FAKETIME();
  // The two messages as each program writes them alone.
  std::string entered, poll;
  {
    const FaultNode alone = Node(-1);
    WriteFile(alone.Kivran("TALVO.OVR"), "");
    CallerDialogue call;
    ASSERT_TRUE(EnterMessage(call, alone)) << call.Output();
    call.Send("Y");
    ASSERT_TRUE(FinishCall(call)) << call.Output();
    entered = ReadFile(alone.Kivran("12400.FLS"));
    std::remove(alone.Kivran("12400.FLS").c_str());
    const RunResult run = RunBuiltProgram("TALVOU", Poll(alone).options);
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    poll = ReadFile(alone.Kivran("12400.FLS"));
  }
  for (int round = 0; round < Rounds && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // On the disk: the flush of the caller's message before it is put in
    // place is the moment a poll could slip in.
    const FaultNode node(temp_ / ("disk" + std::to_string(round)));
    WriteFile(node.Kivran("TALVO.OVR"), "");
    CallerDialogue call;
    ASSERT_TRUE(EnterMessage(call, node)) << call.Output();
    std::future<RunResult> polled =
        std::async(std::launch::async, [&] { return RunBuiltProgram("TALVOU", Poll(node).options); });
    // The confirmation a little later each round, so that the caller's
    // message meets the poll at every point of its start-up.
    std::this_thread::sleep_for(std::chrono::microseconds(100 * round));
    call.Send("Y");
    const RunResult run = polled.get();
    ASSERT_TRUE(FinishCall(call)) << call.Output();
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const bool refused = Contains(run.out, "Outbound mail already waiting for");
    // The poll first and the message after its "[END]" (added to it whether
    // the caller was asked or not), or the message alone.
    const std::string both = poll + "[END]\r\n" + entered;
    EXPECT_EQ(ReadFile(node.Kivran("12400.FLS")), refused ? entered : both)
        << "poll " << (refused ? "refused" : "made") << "\n" << call.Output();
    EXPECT_EQ(LinesOf(node.Kivran("12400.FLO")),
              std::vector<std::string>{FaultNode::Listed("12400.FLS")});
  }
}

// The Kivran area locked by another process until Unlock (or its end).
class OutsideHolder {
 public:
  explicit OutsideHolder(const std::string& directory) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
      const char taken = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
      if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    char taken = 'n';
    EXPECT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(taken, 'y');
  }
  ~OutsideHolder() { Kill(); }
  OutsideHolder(const OutsideHolder&) = delete;
  OutsideHolder& operator=(const OutsideHolder&) = delete;

  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// True when the directory's lock can be had right now.
bool LockFree(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) ::close(fd);
  return free;
}

class NodeLockRuns : public TemporaryDirectoryTest {
 protected:
  NodeLockRuns() : node(temp_.path()) {
    MessageCensus census;
    for (int n = 0; n < 3; ++n) WriteNodeMail(node, census, n, ".FLS");
    before = ListDirectory(node.Kivran(""));
  }
  // TALVOU - ALL with the given wait limit (empty: the default); its run and
  // the milliseconds it took.
  std::pair<RunResult, int> HoldAll(const std::string& waitLimit) {
    RunOptions options = node.Options({"-", "ALL"});
    if (!waitLimit.empty()) options.setEnvironment["TALVO_LOCK_WAIT"] = waitLimit;
    RunResult run;
    const int ms = MillisecondsOf([&] { run = RunBuiltProgram("TALVOU", options); });
    return {run, ms};
  }

  FaultNode node;
  std::vector<std::string> before;
};

TEST_F(NodeLockRuns, AWaitingProgramGivesUpAfterItsTimeLimitHavingChangedNothing) {
  OutsideHolder holder(node.Kivran(""));
  const auto [run, ms] = HoldAll("1.5");
  EXPECT_EQ(run.exitCode, 1) << Describe(run);
  EXPECT_GE(ms, 1500);
  EXPECT_LT(ms, 10000);
  EXPECT_TRUE(Contains(run.out, "Waiting for another program of this node to finish...\r\n"))
      << run.out;
  EXPECT_TRUE(Contains(run.out,
                       "\r\nThe node is busy: another program has held its lock for 1.5 seconds. "
                       "Stopped; nothing was left half done.\r\n\r\n"))
      << run.out;
  EXPECT_EQ(ListDirectory(node.Kivran("")), before);
}

TEST_F(NodeLockRuns, AKilledHolderLeavesNothingThatBlocks) {
  OutsideHolder holder(node.Kivran(""));
  EXPECT_FALSE(LockFree(node.Kivran("")));
  holder.Kill();
  EXPECT_TRUE(LockFree(node.Kivran("")));
  const auto [run, ms] = HoldAll("20");
  EXPECT_EQ(run.exitCode, 0) << Describe(run);
  EXPECT_LT(ms, 5000);  // no wait for a lock left behind (the limit is 20 s)
  EXPECT_FALSE(Contains(run.out, "Waiting")) << run.out;
  // Held mail, and no lock file or anything else beside it.
  std::vector<std::string> after;
  for (std::string name : before) {
    if (EndsWithText(name, ".FLS")) name = name.substr(0, name.size() - 4) + ".HLO";
    after.push_back(name);
  }
  std::sort(after.begin(), after.end());
  EXPECT_EQ(ListDirectory(node.Kivran("")), after);
}

TEST_F(NodeLockRuns, AProgramKilledAtWorkLeavesTheLockFree) {
  // Enough nodes that TALVOU is still at work, taking and letting go of the
  // lock node by node, when it is killed.
  MessageCensus census;
  for (int n = 3; n < 2000; ++n) WriteNodeMail(node, census, n, ".FLS");
  RunOptions options = node.Options({"-", "ALL", "Q"});
  options.timeoutMs = 100;
  const RunResult killed = RunBuiltProgram("TALVOU", options);
  ASSERT_TRUE(killed.timedOut) << "TALVOU finished before it could be killed";
  EXPECT_TRUE(LockFree(node.Kivran("")));
  // The next program goes straight to work on the last node.
  options = node.Options({"-", "143/99"});
  options.setEnvironment["TALVO_LOCK_WAIT"] = "20";
  RunResult run;
  const int ms = MillisecondsOf([&] { run = RunBuiltProgram("TALVOU", options); });
  EXPECT_EQ(run.exitCode, 0) << Describe(run);
  EXPECT_LT(ms, 5000);  // no wait for a lock left behind (the limit is 20 s)
  EXPECT_FALSE(Contains(run.out, "Waiting")) << run.out;
  EXPECT_TRUE(FileExists(node.Kivran("14399.HLO"))) << run.out;
}

// An operator's script takes part with flock(1) on the Kivran area; the
// programs wait for it and go on when it ends.
TEST_F(NodeLockRuns, AnOperatorsFlockHoldsTheProgramsOff) {
  if (!FileExists("/usr/bin/flock")) GTEST_SKIP() << "flock(1) is not installed (util-linux)";
  RunOptions script;
  // Long enough that the program still finds the lock taken however late
  // it starts on a busy machine.
  script.arguments = {node.Kivran(""), "sleep", "2.5"};
  std::future<RunResult> held =
      std::async(std::launch::async, [&] { return RunHostProgram("/usr/bin/flock", script); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (LockFree(node.Kivran("")) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_FALSE(LockFree(node.Kivran(""))) << "flock(1) did not take the lock";
  const auto [run, ms] = HoldAll("");
  EXPECT_EQ(held.get().exitCode, 0);
  EXPECT_EQ(run.exitCode, 0) << Describe(run);
  EXPECT_GE(ms, 1000);
  EXPECT_TRUE(Contains(run.out, "Waiting for another program of this node to finish...\r\n"))
      << run.out;
  EXPECT_TRUE(FileExists(node.Kivran("12400.HLO")));
}

}  // namespace
}  // namespace talvo::test
