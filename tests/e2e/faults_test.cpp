// The programs that rewrite files, killed at random moments and run against a
// full disk. Afterwards every message is whole and in one of the places it may
// be, the flow files list the message files, and a second run finishes the
// job.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/faults.h"
#include "tests/support/test_support.h"

namespace talvo::test {
namespace {

// Kills per job, spread over the time a whole run takes.
constexpr int KillTries = 5;

// A job on a node whose messages are known: how it is set up and run, and the
// checks of a run that stopped at any moment and of a run that finished.
class Job {
 public:
  virtual ~Job() = default;
  virtual std::string Program() const = 0;
  virtual RunOptions Options(const FaultNode& node) const = 0;
  virtual void SetUp(const FaultNode& node, MessageCensus& census) const = 0;
  // What holds whenever the program stops, killed or at a full disk.
  virtual void CheckAnyMoment(const FaultNode& node, MessageCensus& census) const = 0;
  // The end of a run that finished; broken tells that an earlier run of the
  // same job had stopped half way.
  virtual void CheckDone(const FaultNode& node, MessageCensus& census, bool broken) const = 0;
};

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : "; ") + text;
  return joined;
}

using Allowed = std::function<bool(const std::string& id, const std::string& place)>;
using GroupOf = std::function<std::string(const std::string& id)>;

// Every message whole, found at least once and only where allowed, and at
// most twice. Messages found twice all belong to one group (the node whose
// mail was on its way when the run stopped), or to none when repeats are not
// allowed.
void ExpectMessagesSafe(const MessageCensus& census, const Allowed& allowed, bool repeats,
                        const GroupOf& groupOf) {
  EXPECT_TRUE(census.Faults().empty()) << Joined(census.Faults());
  std::set<std::string> repeatedGroups;
  std::vector<std::string> repeated;
  for (const auto& [id, lines] : census.Expected()) {
    EXPECT_GE(census.Copies(id), 1) << id << " is lost";
    EXPECT_LE(census.Copies(id), 2) << id << ": " << Joined(census.Places(id));
    for (const std::string& place : census.Places(id))
      EXPECT_TRUE(allowed(id, place)) << id << " found in " << place;
    if (census.Copies(id) < 2) continue;
    repeatedGroups.insert(groupOf(id));
    repeated.push_back(id + " in " + Joined(census.Places(id)));
  }
  EXPECT_LE(repeatedGroups.size(), repeats ? 1u : 0u) << Joined(repeated);
}

// Scans the message files of the Kivran area (and of the inbound area).
void ScanMessageFiles(const FaultNode& node, MessageCensus& census, bool inbound) {
  census.ClearScan();
  for (const std::string& name : ListDirectory(node.Kivran(""))) {
    const std::string upper = UpperText(name);
    if (EndsWithText(upper, ".FLS") || EndsWithText(upper, ".HLO"))
      census.Scan(node.Kivran(name), "KIVRAN/" + upper);
  }
  if (!inbound) return;
  for (const std::string& name : ListDirectory(node.Inbound("")))
    if (EndsWithText(UpperText(name), ".FLS"))
      census.Scan(node.Inbound(name), "INBOUND/" + UpperText(name));
}

// "KIVRAN/12345.FLS" -> "12345"
std::string BaseOfPlace(const std::string& place) {
  const std::size_t slash = place.find('/');
  return place.substr(slash + 1, place.find('.') - slash - 1);
}

bool InKivranArea(const std::string& place) { return place.rfind("KIVRAN/", 0) == 0; }

// At any moment every message file is listed in its node's flow file, but
// for at most the given number: a message file just made for routed mail,
// whose flow line comes next.
void ExpectListedAnyMoment(const FaultNode& node, std::size_t unlistedAtMost) {
  const std::vector<std::string> unlisted = node.UnlistedMessageFiles();
  EXPECT_LE(unlisted.size(), unlistedAtMost) << Joined(unlisted);
}

// At the end every message file is listed. A line may still name a message
// file that is gone only where a move between waiting and held stopped
// between its two flow-file steps.
void ExpectListedDone(const FaultNode& node, bool broken) {
  EXPECT_TRUE(node.UnlistedMessageFiles().empty()) << Joined(node.UnlistedMessageFiles());
  const std::vector<std::string> missing = node.ListedButMissing();
  EXPECT_LE(missing.size(), broken ? 1u : 0u) << Joined(missing);
}

std::vector<std::string> Lines(const std::string& hostPath) {
  return SplitFileLines(ReadFile(hostPath)).lines;
}

bool Lists(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// TALVOU - ALL or + ALL (or TALVORTE's MARKHOLD ALL or MARKSEND ALL) over a
// few hundred nodes. Every node has mail to move (message A+base); every
// third has mail under the other name already (B+base), which the moved mail
// is appended to.
class MoveAllMail : public Job {
 public:
  MoveAllMail(bool hold, int nodes, bool routing = false)
      : hold_(hold), nodes_(nodes), routing_(routing) {}

  std::string Program() const override { return routing_ ? "TALVORTE" : "TALVOU"; }
  RunOptions Options(const FaultNode& node) const override {
    return routing_ ? node.Options() : node.Options({hold_ ? "-" : "+", "ALL", "Q"});
  }
  void SetUp(const FaultNode& node, MessageCensus& census) const override {
    if (routing_)
      WriteFile(node.Kivran("TALVORTE.CTL"), CrLfLines({hold_ ? "MARKHOLD ALL" : "MARKSEND ALL"}));
    for (int i = 0; i < nodes_; ++i) {
      const std::string base = Base(i);
      std::vector<std::string> flow;
      if (HasOther(i)) {
        WriteMessages(census, node.Kivran(base + To()), {{"B" + base, 3 + i % 17}});
        flow.push_back(FaultNode::Listed(base + To()));
      }
      WriteMessages(census, node.Kivran(base + From()), {{"A" + base, 2 + i % 37}});
      flow.push_back(FaultNode::Listed(base + From()));
      flow.push_back(Attached(base));
      WriteFile(node.Kivran(base + ".FLO"), CrLfLines(flow));
    }
  }
  void CheckAnyMoment(const FaultNode& node, MessageCensus& census) const override {
    ScanMessageFiles(node, census, false);
    ExpectMessagesSafe(census, OwnNode, true, NodeOf);
    ExpectListedAnyMoment(node, 0);
  }
  void CheckDone(const FaultNode& node, MessageCensus& census, bool broken) const override {
    ScanMessageFiles(node, census, false);
    ExpectMessagesSafe(census, OwnNode, broken, NodeOf);
    ExpectListedDone(node, broken);
    for (int i = 0; i < nodes_; ++i) {
      const std::string base = Base(i);
      EXPECT_FALSE(FileExists(node.Kivran(base + From()))) << base;
      const std::vector<std::string> flow = Lines(node.Kivran(base + ".FLO"));
      // The new path comes last; the routing's tidying then keeps the first
      // of two equal lines, so there it is only listed.
      ASSERT_FALSE(flow.empty()) << base;
      if (!routing_) {
        EXPECT_EQ(flow.back(), FaultNode::Listed(base + To())) << base;
      }
      EXPECT_TRUE(Lists(flow, FaultNode::Listed(base + To()))) << base;
      EXPECT_TRUE(Lists(flow, Attached(base))) << base;
      if (broken || !HasOther(i)) continue;
      // The mail that was there first comes first.
      const std::string text = ReadFile(node.Kivran(base + To()));
      EXPECT_LT(text.find("Subj: B" + base), text.find("Subj: A" + base)) << base;
    }
  }

 private:
  static std::string Base(int i) { return std::to_string(20000 + i); }
  static std::string Attached(const std::string& base) { return "C:\\FILES\\" + base + ".ZIP"; }
  static bool HasOther(int i) { return i % 3 == 0; }
  std::string From() const { return hold_ ? ".FLS" : ".HLO"; }
  std::string To() const { return hold_ ? ".HLO" : ".FLS"; }
  static std::string NodeOf(const std::string& id) { return id.substr(1); }
  // A node's mail stays with the node, waiting or held.
  static bool OwnNode(const std::string& id, const std::string& place) {
    return BaseOfPlace(place) == NodeOf(id);
  }

  bool hold_;
  int nodes_;
  bool routing_;
};

// TALVORTE routing a few hundred inbound messages to sixty nodes, some with
// waiting or held mail already, holding some of them on the way, then holding
// and releasing groups of nodes; at the end every flow file is tidied.
class RouteMail : public Job {
 public:
  explicit RouteMail(int messages) : messages_(messages) {}

  std::string Program() const override { return "TALVORTE"; }
  RunOptions Options(const FaultNode& node) const override { return node.Options(); }
  void SetUp(const FaultNode& node, MessageCensus& census) const override {
    for (int j = 0; j < Targets; ++j) {
      const std::string base = Target(j);
      std::vector<std::string> flow;
      if (j % 4 == 0 || j % 4 == 3) {
        WriteMessages(census, node.Kivran(base + ".FLS"), {{"W" + base, 4 + j % 9}});
        flow.push_back(FaultNode::Listed(base + ".FLS"));
      }
      if (j % 4 == 1 || j % 4 == 3) {
        WriteMessages(census, node.Kivran(base + ".HLO"), {{"H" + base, 5 + j % 7}});
        flow.push_back(FaultNode::Listed(base + ".HLO"));
      }
      if (!flow.empty()) WriteFile(node.Kivran(base + ".FLO"), CrLfLines(flow));
    }
    std::vector<std::string> control;
    for (int i = 0; i < messages_; ++i) {
      const std::string source = Source(i);
      WriteMessages(census, node.Inbound(source + ".FLS"), {{"I" + source, 2 + i % 23}});
      control.push_back((i % 50 == 49 ? "HOLD " : "ROUTE ") + source + " TO " + TargetOf(source));
    }
    control.push_back("MARKHOLD 3001*");
    control.push_back("MARKSEND 3002*");
    WriteFile(node.Kivran("TALVORTE.CTL"), CrLfLines(control));
  }
  void CheckAnyMoment(const FaultNode& node, MessageCensus& census) const override {
    ScanMessageFiles(node, census, true);
    ExpectMessagesSafe(census, Where(true), true, NodeOf);
    ExpectListedAnyMoment(node, 1);
  }
  void CheckDone(const FaultNode& node, MessageCensus& census, bool broken) const override {
    ScanMessageFiles(node, census, true);
    ExpectMessagesSafe(census, Where(false), broken, NodeOf);
    ExpectListedDone(node, broken);
    for (int j = 10; j < 20; ++j) EXPECT_FALSE(FileExists(node.Kivran(Target(j) + ".FLS")));
    for (int j = 20; j < 30; ++j) EXPECT_FALSE(FileExists(node.Kivran(Target(j) + ".HLO")));
    // The flow files are tidy: no empty lines, no line twice.
    for (const std::string& name : ListDirectory(node.Kivran(""))) {
      if (!EndsWithText(name, ".FLO")) continue;
      const std::vector<std::string> flow = Lines(node.Kivran(name));
      const std::set<std::string> distinct(flow.begin(), flow.end());
      EXPECT_EQ(distinct.size(), flow.size()) << name;
      EXPECT_EQ(distinct.count(""), 0u) << name;
    }
  }

 private:
  static constexpr int Targets = 60;
  static std::string Target(int j) { return std::to_string(30000 + j); }
  static std::string Source(int i) { return std::to_string(40000 + i); }
  static std::string TargetOf(const std::string& source) {
    return Target(std::stoi(source) * 7 % Targets);
  }
  // Routed mail belongs to the node it goes to.
  static std::string NodeOf(const std::string& id) {
    return id[0] == 'I' ? TargetOf(id.substr(1)) : id.substr(1);
  }
  // Routed mail is in the inbound area (until the run is done) or with its
  // node, waiting or held.
  static Allowed Where(bool inbound) {
    return [inbound](const std::string& id, const std::string& place) {
      if (id[0] == 'I' && place == "INBOUND/" + id.substr(1) + ".FLS") return inbound;
      return InKivranArea(place) && BaseOfPlace(place) == NodeOf(id);
    };
  }

  int messages_;
};

// TALVOCON passing conference messages on to thirty members each. A member
// of conference 2 has handled its message already (its tag is in it), and
// conference 3's message carries this node's own tag.
class ConferenceMail : public Job {
 public:
  ConferenceMail(int conferences, int members) : conferences_(conferences), members_(members) {}

  std::string Program() const override { return "TALVOCON"; }
  RunOptions Options(const FaultNode& node) const override { return node.Options(); }
  void SetUp(const FaultNode& node, MessageCensus& census) const override {
    std::vector<std::string> control;
    for (int k = 1; k <= conferences_; ++k) {
      std::vector<std::string> message = FaultMessage(Conference(k), 6 + k);
      census.Expect(Conference(k), message);
      if (k == 2) message.push_back("[CON]" + Tagged());
      if (k == 3) message.push_back("[con]12345");
      WriteFile(node.Inbound(Conference(k) + ".FLS"), CrLfLines(message));
      control.push_back("BEGIN CONFERENCE " + Conference(k) + ".FLS");
      for (int m = 0; m < members_; ++m) {
        const std::string member = Member(k, m);
        control.push_back("ROUTE " + member);
        if (m % 5 != 0) continue;
        WriteMessages(census, node.Kivran(member + ".FLS"), {{"W" + member, 3 + m % 4}});
        WriteFile(node.Kivran(member + ".FLO"), CrLfLines({FaultNode::Listed(member + ".FLS")}));
      }
      control.push_back("END CONFERENCE");
    }
    WriteFile(node.Kivran("TALVOCON.CTL"), CrLfLines(control));
  }
  void CheckAnyMoment(const FaultNode& node, MessageCensus& census) const override {
    ScanMessageFiles(node, census, true);
    CheckCopies(census, 0, 1, 0);
    ExpectListedAnyMoment(node, 1);
  }
  void CheckDone(const FaultNode& node, MessageCensus& census, bool broken) const override {
    ScanMessageFiles(node, census, true);
    // Members served before a run stopped are served again by the next one:
    // nothing records them, and the message keeps no tag of theirs. Once its
    // tags are stripped, the member that had handled it is served too.
    CheckCopies(census, 1, broken ? 2 : 1, broken ? 1 : 0);
    ExpectListedDone(node, false);
    for (int k = 1; k <= conferences_; ++k)
      EXPECT_EQ(ReadFile(node.Inbound(Conference(k) + ".FLS")).find("[CON]"), std::string::npos)
          << "tags stay in " << Conference(k);
  }

 private:
  static std::string Conference(int k) { return "CONF" + std::to_string(k); }
  static std::string Member(int k, int m) { return std::to_string(60000 + k * 100 + m); }
  static std::string Tagged() { return Member(2, 3); }

  // Every message whole; the conference messages in the inbound area once,
  // each member with the given number of copies (the tagged member with at
  // most taggedMost), the waiting mail once.
  void CheckCopies(const MessageCensus& census, int fewest, int most, int taggedMost) const {
    EXPECT_TRUE(census.Faults().empty()) << Joined(census.Faults());
    for (const auto& [id, lines] : census.Expected()) {
      if (id[0] == 'W') {
        EXPECT_EQ(census.Places(id), std::vector<std::string>{"KIVRAN/" + id.substr(1) + ".FLS"});
        continue;
      }
      std::map<std::string, int> copies;
      for (const std::string& place : census.Places(id)) ++copies[place];
      EXPECT_EQ(copies["INBOUND/" + id + ".FLS"], 1) << id;
      const int k = std::stoi(id.substr(4));
      for (int m = 0; m < members_; ++m) {
        const std::string member = Member(k, m);
        const int found = copies["KIVRAN/" + member + ".FLS"];
        copies.erase("KIVRAN/" + member + ".FLS");
        if (member == Tagged()) {
          EXPECT_LE(found, taggedMost) << member << " has handled " << id;
        } else {
          EXPECT_GE(found, fewest) << member << " lacks " << id;
          EXPECT_LE(found, most) << member << " has " << id << " too often";
        }
      }
      copies.erase("INBOUND/" + id + ".FLS");
      for (const auto& [place, count] : copies) EXPECT_EQ(count, 0) << id << " in " << place;
    }
  }

  int conferences_;
  int members_;
};

// TALVOLIB L in move mode: the messages of sixty slots are filed into six
// library files by their subjects, each after what the library holds already,
// and leave their slots.
class FileIntoLibraries : public Job {
 public:
  std::string Program() const override { return "TALVOLIB"; }
  RunOptions Options(const FaultNode& node) const override { return node.Options({"L"}); }
  void SetUp(const FaultNode& node, MessageCensus& census) const override {
    std::vector<std::string> control{"MOVE"};
    for (int group = 0; group < Groups; ++group) {
      control.push_back("LIBMATCH=SUBJ: L0" + std::to_string(group));
      control.push_back("LIBNAME=GROUP" + std::to_string(group));
      WriteMessages(census, node.Kivran(Library(group)),
                    {{"E" + std::to_string(group) + "A", 3}, {"E" + std::to_string(group) + "B", 4}},
                    "[END]\f");
      AppendTerminator(node.Kivran(Library(group)));
    }
    WriteFile(node.Kivran("TALVOLIB.CTL"), CrLfLines(control));
    for (int n = 1; n <= Slots; ++n) WriteMessages(census, node.Kivran(Slot(n)), {{Id(n), 2 + n % 30}});
  }
  void CheckAnyMoment(const FaultNode& node, MessageCensus& census) const override {
    Scan(node, census);
    ExpectMessagesSafe(census, Where, true, [](const std::string& id) { return id; });
  }
  void CheckDone(const FaultNode& node, MessageCensus& census, bool broken) const override {
    Scan(node, census);
    ExpectMessagesSafe(census, Where, broken, [](const std::string& id) { return id; });
    for (int n = 1; n <= Slots; ++n) EXPECT_FALSE(FileExists(node.Kivran(Slot(n)))) << Slot(n);
  }

 private:
  static constexpr int Groups = 6;
  static constexpr int Slots = 59;
  static std::string Slot(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "KIVRAN.%03d", n);
    return name;
  }
  static std::string Id(int n) { return "L" + Slot(n).substr(7); }
  // L001 to L009 go to GROUP0, L010 to L019 to GROUP1, ...
  static std::string Library(int group) { return "GROUP" + std::to_string(group) + ".LIB"; }
  static std::string LibraryOf(const std::string& id) { return Library(id[2] - '0'); }
  static void AppendTerminator(const std::string& hostPath) {
    WriteFile(hostPath, ReadFile(hostPath) + "[END]\f\r\n");
  }
  static bool Where(const std::string& id, const std::string& place) {
    if (id[0] == 'E') return place == Library(id[1] - '0');
    return place == Slot(std::stoi(id.substr(1))) || place == LibraryOf(id);
  }
  static void Scan(const FaultNode& node, MessageCensus& census) {
    census.ClearScan();
    for (const std::string& name : ListDirectory(node.Kivran(""))) {
      const std::string upper = UpperText(name);
      if (EndsWithText(upper, ".LIB") || upper.rfind("KIVRAN.0", 0) == 0 || upper == "KIVRAN.100")
        census.Scan(node.Kivran(name), upper, true);
    }
  }
};

// TALVOLIB R: the entries of a library file are retrieved into the free
// slots of the message library; the library file stays as it is.
class RetrieveLibrary : public Job {
 public:
  std::string Program() const override { return "TALVOLIB"; }
  RunOptions Options(const FaultNode& node) const override { return node.Options({"R", "NEWS"}); }
  void SetUp(const FaultNode& node, MessageCensus& census) const override {
    WriteFile(node.Kivran("TALVOLIB.CTL"), "");
    std::vector<std::pair<std::string, int>> entries;
    for (int n = 0; n < Entries; ++n) entries.push_back({"N" + std::to_string(n), 2 + n * 3});
    WriteMessages(census, node.Kivran("NEWS.LIB"), entries, "[END]\f");
    WriteFile(node.Kivran("NEWS.LIB"), ReadFile(node.Kivran("NEWS.LIB")) + "[END]\f\r\n");
    // Slot 2 is taken.
    WriteMessages(census, node.Kivran("KIVRAN.002"), {{"TAKEN", 3}});
  }
  void CheckAnyMoment(const FaultNode& node, MessageCensus& census) const override {
    Scan(node, census);
    Expect(census, 0, 1);
  }
  void CheckDone(const FaultNode& node, MessageCensus& census, bool broken) const override {
    Scan(node, census);
    // A second run retrieves the library again, into the slots still free.
    Expect(census, 1, broken ? 2 : 1);
  }

 private:
  static constexpr int Entries = 12;
  static void Scan(const FaultNode& node, MessageCensus& census) {
    census.ClearScan();
    for (const std::string& name : ListDirectory(node.Kivran("")))
      if (name == "NEWS.LIB" || name.rfind("KIVRAN.", 0) == 0)
        if (name != "KIVRAN.CFG") census.Scan(node.Kivran(name), name, true);
  }
  static void Expect(const MessageCensus& census, int fewest, int most) {
    EXPECT_TRUE(census.Faults().empty()) << Joined(census.Faults());
    EXPECT_EQ(census.Places("TAKEN"), std::vector<std::string>{"KIVRAN.002"});
    for (int n = 0; n < Entries; ++n) {
      const std::string id = "N" + std::to_string(n);
      const std::vector<std::string>& places = census.Places(id);
      EXPECT_EQ(std::count(places.begin(), places.end(), "NEWS.LIB"), 1) << id;
      const auto slots = static_cast<int>(places.size()) - 1;
      EXPECT_GE(slots, fewest) << id;
      EXPECT_LE(slots, most) << id << ": " << Joined(places);
    }
  }
};

using Files = std::map<std::string, std::string>;

// A program that rewrites a few files of a small node.
struct Rewrite {
  std::string program = {};
  std::vector<std::string> arguments = {};
  std::string input = {};
  std::function<void(const FaultNode&)> setUp = {};
  // A second run after a whole one changes nothing: a run after one that
  // stopped half way then makes every file as a whole run does.
  bool repeatable = false;
  // Checks between the files after a run, given also the files as they were
  // and as a whole run makes them.
  std::function<void(const Files& now, const Files& old, const Files& made)> consistent = {};
  // The program's own named temporaries, left out of the comparison.
  std::set<std::string> workFiles = {};
  // Contents a file may also be left with when a run stops, by design.
  Files leftovers = {};
};

// After a run that met a full disk each file of a Rewrite is whole: as it
// was, or as a whole run makes it (the date lines of new messages aside).
// What a whole run makes is learnt on a node of its own.
class OldOrNew : public Job {
 public:
  explicit OldOrNew(Rewrite rewrite) : rewrite_(std::move(rewrite)) {}

  std::string Program() const override { return rewrite_.program; }
  RunOptions Options(const FaultNode& node) const override {
    return node.Options(rewrite_.arguments, rewrite_.input);
  }
  void SetUp(const FaultNode& node, MessageCensus&) const override { rewrite_.setUp(node); }
  void CheckAnyMoment(const FaultNode& node, MessageCensus&) const override {
    const Files now = Snapshot(node);
    std::set<std::string> names;
    for (const Files* files : {&now, &old_, &made_})
      for (const auto& [name, text] : *files) names.insert(name);
    for (const std::string& name : names) {
      const std::string* is = Find(now, name);
      const auto same = [is](const std::string* as) { return is == as || (is && as && *is == *as); };
      EXPECT_TRUE(same(Find(old_, name)) || same(Find(made_, name)) ||
                  same(Find(rewrite_.leftovers, name)))
          << name << (is ? " is neither as it was nor as a whole run makes it:\n" + *is
                         : " is gone");
    }
    if (rewrite_.consistent) rewrite_.consistent(now, old_, made_);
  }
  void CheckDone(const FaultNode& node, MessageCensus&, bool) const override {
    if (rewrite_.repeatable) {
      EXPECT_EQ(Snapshot(node), made_);
    }
  }

  // Runs the program whole on a node of its own at root, and returns limits
  // that make files it writes fail half way or at their last byte: no limit,
  // and a few of these, spread over their sizes.
  std::vector<long long> Learn(const std::string& root) {
    FaultNode node(root);
    rewrite_.setUp(node);
    old_ = Snapshot(node);
    const RunResult run = RunBuiltProgram(Program(), Options(node));
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    made_ = Snapshot(node);
    std::set<long long> edges;
    for (const auto& [name, text] : made_) {
      const std::string* was = Find(old_, name);
      if (was && *was == text) continue;
      edges.insert(static_cast<long long>(text.size()) / 2);
      edges.insert(static_cast<long long>(text.size()) - 1);
    }
    std::filesystem::remove_all(root);
    const std::vector<long long> all(edges.begin(), edges.end());
    std::vector<long long> limits{0};
    for (std::size_t n = 0; n < MaxLimits && n < all.size(); ++n)
      limits.push_back(all[n * all.size() / std::min(MaxLimits, all.size())]);
    return limits;
  }

 private:
  static const std::string* Find(const Files& files, const std::string& name) {
    const auto found = files.find(name);
    return found == files.end() ? nullptr : &found->second;
  }
  // Every file of both areas but the temporaries, with date lines blanked.
  Files Snapshot(const FaultNode& node) const {
    Files files;
    for (const std::string area : {"KIVRAN", "INBOUND"}) {
      for (const std::string& name : ListDirectory(node.root() + "/" + area)) {
        if (name[0] == '.' || rewrite_.workFiles.count(name)) continue;
        std::string text = ReadFile(node.root() + "/" + area + "/" + name);
        for (std::size_t at = 0; (at = text.find("\nDate: ", at)) != std::string::npos;) {
          const std::size_t end = std::min(text.find_first_of("\r\n", at + 1), text.size());
          text.replace(at + 7, end - at - 7, "?");
          at += 8;
        }
        files[area + "/" + name] = text;
      }
    }
    return files;
  }

  static constexpr std::size_t MaxLimits = 5;

  Rewrite rewrite_;
  Files old_;
  Files made_;
};

class Faults : public TemporaryDirectoryTest {
 protected:
  // The nodes lie on a tmpfs of the test's own where one can be mounted: on a
  // disk, the syncs of every replacement make runs over a few hundred nodes
  // take long. Elsewhere they lie on the disk, and the kill tests take fewer
  // nodes.
  bool Fast() {
    if (!fast_) fast_ = std::make_unique<SmallFileSystem>(temp_ / "fast", 512u << 20);
    return fast_->Mounted();
  }
  int Nodes(int count) { return Fast() ? count : count / 4; }

  std::unique_ptr<FaultNode> NewNode(const std::string& under) {
    return std::make_unique<FaultNode>(under + "/node" + std::to_string(++nodes_));
  }
  std::string FastRoot() { return Fast() ? temp_ / "fast" : temp_.path(); }

  // Runs the job once whole to learn how long it takes, then on fresh nodes
  // kills it after delays spread over that time; each broken-off run is
  // checked, then run again to its end.
  void KillAtRandomMoments(const Job& job) {
    int wholeMs = 0;
    {
      const auto node = NewNode(FastRoot());
      MessageCensus census;
      job.SetUp(*node, census);
      RunResult run;
      wholeMs = MillisecondsOf([&] { run = RunBuiltProgram(job.Program(), job.Options(*node)); });
      ASSERT_EQ(run.exitCode, 0) << Describe(run);
      job.CheckDone(*node, census, false);
      EXPECT_EQ(LeftTemporaries(node->Kivran("")) + LeftTemporaries(node->Inbound("")), 0);
      std::filesystem::remove_all(node->root());
    }
    std::uniform_int_distribution<int> jitter(0, std::max(1, wholeMs / KillTries));
    int killed = 0;
    int temporaries = 0;
    for (int n = 0; n < KillTries; ++n) {
      const int delay = 1 + wholeMs * n / KillTries + jitter(random_);
      SCOPED_TRACE(job.Program() + " killed after " + std::to_string(delay) + " of " +
                   std::to_string(wholeMs) + " ms");
      const auto node = NewNode(FastRoot());
      MessageCensus census;
      job.SetUp(*node, census);
      RunOptions options = job.Options(*node);
      options.timeoutMs = delay;
      if (RunBuiltProgram(job.Program(), options).timedOut) ++killed;
      job.CheckAnyMoment(*node, census);
      // A kill inside a replacement leaves its hidden temporary file, one at most.
      const int left = LeftTemporaries(node->Kivran("")) + LeftTemporaries(node->Inbound(""));
      EXPECT_LE(left, 1);
      temporaries += left;
      const RunResult again = RunBuiltProgram(job.Program(), job.Options(*node));
      ASSERT_EQ(again.exitCode, 0) << Describe(again);
      job.CheckDone(*node, census, true);
      // Nothing clears what a killed run left, and nothing more is left.
      EXPECT_EQ(LeftTemporaries(node->Kivran("")) + LeftTemporaries(node->Inbound("")), left);
      std::filesystem::remove_all(node->root());
    }
    EXPECT_GT(killed, 0) << "no run was killed: the job is too quick";
    std::printf("%s: %d of %d runs killed (a whole run %d ms), %d temporary files left\n",
                job.Program().c_str(), killed, KillTries, wholeMs, temporaries);
  }

  // Runs the job on fresh nodes under each file-size limit, so that every
  // write past it fails as on a full disk. Each run is checked as one that
  // stopped half way, and then run again without the limit to its end.
  void RunAgainstFileSizeLimits(const Job& job, const std::vector<long long>& limits) {
    for (const long long limit : limits) {
      SCOPED_TRACE(job.Program() + " with files limited to " + std::to_string(limit) + " bytes");
      const auto node = NewNode(FastRoot());
      MessageCensus census;
      job.SetUp(*node, census);
      RunOptions options = job.Options(*node);
      options.fileSizeLimit = limit;
      const RunResult full = RunBuiltProgram(job.Program(), options);
      EXPECT_FALSE(full.timedOut) << Describe(full);
      CheckStoppedAndFinish(job, *node, census);
    }
  }

  // The same on a small tmpfs, filled up so that only a few pages are free.
  void RunOnFullDisks(const Job& job, const std::vector<int>& freePages) {
    SmallFileSystem disk(temp_ / "full", 64u << 20);
    if (!disk.Mounted()) {
      std::printf("%s: no tmpfs can be mounted here, the full disk is left out\n",
                  job.Program().c_str());
      return;
    }
    for (const int pages : freePages) {
      SCOPED_TRACE(job.Program() + " on a disk with " + std::to_string(pages) + " pages free");
      const auto node = NewNode(temp_ / "full");
      MessageCensus census;
      job.SetUp(*node, census);
      const std::string filler = temp_ / "full/FILLER";
      FillDisk(filler, pages);
      const RunResult full = RunBuiltProgram(job.Program(), job.Options(*node));
      EXPECT_FALSE(full.timedOut) << Describe(full);
      std::filesystem::remove(filler);
      CheckStoppedAndFinish(job, *node, census);
    }
  }

  // Runs a job that rewrites a few files whole once, then against a limit
  // that makes each file it writes fail half way and at its last byte, and
  // on a full disk.
  void ExpectEachFileWhole(OldOrNew& job) {
    RunAgainstFileSizeLimits(job, job.Learn(FastRoot() + "/reference" + std::to_string(++nodes_)));
    RunOnFullDisks(job, {0, 1});
  }

  std::mt19937 random_{20240511};

 private:
  void CheckStoppedAndFinish(const Job& job, const FaultNode& node, MessageCensus& census) {
    job.CheckAnyMoment(node, census);
    // A write that failed takes its temporary file with it.
    EXPECT_EQ(LeftTemporaries(node.Kivran("")) + LeftTemporaries(node.Inbound("")), 0);
    const RunResult again = RunBuiltProgram(job.Program(), job.Options(node));
    ASSERT_EQ(again.exitCode, 0) << Describe(again);
    job.CheckDone(node, census, true);
    std::filesystem::remove_all(node.root());
  }

  // Leaves the given number of pages free on the file system of the path.
  static void FillDisk(const std::string& path, int pages) {
    struct statvfs space {};
    ASSERT_EQ(::statvfs(path.substr(0, path.rfind('/')).c_str(), &space), 0);
    const std::uint64_t free = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
    const std::uint64_t keep = static_cast<std::uint64_t>(pages) * space.f_frsize;
    std::ofstream out(path, std::ios::binary);
    const std::string chunk(space.f_frsize, '\0');
    for (std::uint64_t written = 0; written + keep < free; written += chunk.size())
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }

  std::unique_ptr<SmallFileSystem> fast_;
  int nodes_ = 0;
};

TEST_F(Faults, UnsendKilledAtAnyMomentLosesNoMail) {
  KillAtRandomMoments(MoveAllMail(true, Nodes(240)));
}

TEST_F(Faults, ResendKilledAtAnyMomentLosesNoMail) {
  KillAtRandomMoments(MoveAllMail(false, Nodes(240)));
}

TEST_F(Faults, RoutingKilledAtAnyMomentLosesNoMail) { KillAtRandomMoments(RouteMail(Nodes(240))); }

TEST_F(Faults, RoutingHoldKilledAtAnyMomentLosesNoMail) {
  KillAtRandomMoments(MoveAllMail(true, Nodes(240), true));
}

TEST_F(Faults, RoutingReleaseKilledAtAnyMomentLosesNoMail) {
  KillAtRandomMoments(MoveAllMail(false, Nodes(240), true));
}

TEST_F(Faults, ConferenceKilledAtAnyMomentLosesNoMail) {
  KillAtRandomMoments(ConferenceMail(8, Nodes(120) / 4));
}

TEST_F(Faults, HoldingAndReleasingOnAFullDiskLoseNoMail) {
  for (const bool routing : {false, true}) {
    for (const bool hold : {true, false}) {
      const MoveAllMail job(hold, 30, routing);
      RunAgainstFileSizeLimits(job, {0, 100, 2000});
      RunOnFullDisks(job, {0, 2, 8});
    }
  }
}

TEST_F(Faults, RoutingOnAFullDiskLosesNoMail) {
  const RouteMail job(60);
  RunAgainstFileSizeLimits(job, {0, 100, 1000, 3000, 20000});
  RunOnFullDisks(job, {0, 1, 4, 12, 40});
}

TEST_F(Faults, ConferenceOnAFullDiskLosesNoMail) {
  const ConferenceMail job(3, 10);
  RunAgainstFileSizeLimits(job, {0, 100, 1000, 3000});
  RunOnFullDisks(job, {0, 1, 4, 12});
}

TEST_F(Faults, FilingIntoLibrariesOnAFullDiskLosesNoMessage) {
  const FileIntoLibraries job;
  RunAgainstFileSizeLimits(job, {0, 100, 1000, 3000, 6000});
  RunOnFullDisks(job, {0, 1, 2, 4});
}

TEST_F(Faults, RetrievingALibraryOnAFullDiskLosesNoMessage) {
  const RetrieveLibrary job;
  RunAgainstFileSizeLimits(job, {0, 100, 400, 1000});
  RunOnFullDisks(job, {0, 1, 2});
}

// Whether a file is as the whole run makes it.
bool Made(const Files& now, const Files& made, const std::string& name) {
  const auto is = now.find(name);
  const auto should = made.find(name);
  return is != now.end() && should != made.end() && is->second == should->second;
}

// Each message file of the Kivran area is listed in its flow file; an empty
// one (a poll that could not be listed) is not.
void ExpectMessageFilesListed(const Files& now, const Files&, const Files&) {
  for (const auto& [name, text] : now) {
    if (!EndsWithText(name, ".FLS") || name.rfind("KIVRAN/", 0) != 0 || text.empty()) continue;
    const auto flow = now.find(name.substr(0, name.size() - 4) + ".FLO");
    const std::string listed = FaultNode::Listed(name.substr(7));
    EXPECT_TRUE(flow != now.end() && Lists(SplitFileLines(flow->second).lines, listed))
        << name << " is not listed";
  }
}

// The sources of the working configuration and node index, and the working
// files made from older ones.
void WriteSources(const FaultNode& node) {
  std::vector<std::string> raw{"! Harbour Point",  "SYSTEM Harbour Point",   "SYSOP Ann Sysop",
                               "NET 12",           "NODE 345",               "FLASHAREA C:\\KIVRAN\\",
                               "INBOUND C:\\INBOUND\\", "MODEMINIT ATZ", ";Modem in Use: Old one"};
  for (int n = 0; n < 40; ++n)
    raw.push_back("PASSWORD" + std::to_string(n) + " secret-" + std::to_string(n * 7) + "   ");
  WriteFile(node.Kivran("KIVRAN.RAW"), CrLfLines(raw));
  std::vector<std::string> nodes{"; the nodes this node calls"};
  for (int n = 0; n < 200; ++n)
    nodes.push_back(std::to_string(20000 + n) + ".FLS,1-555-" + std::to_string(1000 + n) +
                    ";2400 Node " + std::to_string(n) + (n % 3 == 0 ? " [R]" : ""));
  WriteFile(node.Kivran("TALVO.RAW"), CrLfLines(nodes));
  WriteFile(node.Kivran("KIVRAN.IDX"), CrLfLines({"OLD.FLS,1;300 the old index"}));
  WriteFile(node.Kivran("TALVO.KEY"), CrLfLines({"OLD.FLO"}));
}

// TALVOSET's files follow one another: a file is new only when the one it is
// made after is new too.
void ExpectSetupInOrder(const Files& now, const Files&,
                        const Files& made) {
  EXPECT_TRUE(!Made(now, made, "KIVRAN/KIVRAN.IDX") || Made(now, made, "KIVRAN/KIVRAN.CFG"));
  EXPECT_TRUE(!Made(now, made, "KIVRAN/TALVO.KEY") || Made(now, made, "KIVRAN/KIVRAN.IDX"));
}

TEST_F(Faults, SetupOnAFullDiskKeepsEachFileWhole) {
  OldOrNew job({.program = "TALVOSET",
                .setUp = WriteSources,
                .repeatable = true,
                .consistent = ExpectSetupInOrder});
  ExpectEachFileWhole(job);
}

TEST_F(Faults, ModemSelectionOnAFullDiskKeepsEachFileWhole) {
  OldOrNew job({.program = "TALVOMDM",
                .input = "47\n",
                .setUp = WriteSources,
                .repeatable = true,
                .consistent = [](const Files& now, const Files& old, const Files& made) {
                  EXPECT_TRUE(!Made(now, made, "KIVRAN/KIVRAN.CFG") ||
                              Made(now, made, "KIVRAN/KIVRAN.RAW"));
                  ExpectSetupInOrder(now, old, made);
                }});
  ExpectEachFileWhole(job);
}

TEST_F(Faults, EventScheduleOnAFullDiskStaysWhole) {
  OldOrNew job({.program = "TALVOEVT",
                .input = "I07:00\nTALVOU S CHECK\nQY\n\n",
                .setUp = [](const FaultNode& node) {
                  std::vector<std::string> events;
                  for (int n = 10; n < 24; ++n)
                    events.push_back(std::to_string(n) + ":30 TALVORTE RUN " + std::to_string(n));
                  WriteFile(node.Kivran("TALVO.EVT"), CrLfLines(events));
                }});
  ExpectEachFileWhole(job);
}

TEST_F(Faults, PollsAndRobotMessagesOnAFullDiskAreWholeOrNone) {
  const auto setUp = [](const FaultNode& node) {
    WriteFile(node.Kivran("ATTACH.TXT"), "attached\r\n");
    std::vector<std::string> note;
    for (int n = 0; n < 60; ++n) note.push_back("Line " + std::to_string(n) + " of the note to send");
    WriteFile(node.Kivran("NOTE.TXT"), CrLfLines(note));
    WriteFile(node.Kivran("12778.FLO"), CrLfLines({"C:\\FILES\\EARLIER.ZIP"}));
  };
  // When the flow file cannot be written, the poll's empty message file stays.
  OldOrNew poll({.program = "TALVOU",
                 .arguments = {"P", "12/777", "C:\\KIVRAN\\ATTACH.TXT"},
                 .setUp = setUp,
                 .consistent = ExpectMessageFilesListed,
                 .leftovers = {{"KIVRAN/12777.FLS", ""}}});
  ExpectEachFileWhole(poll);
  OldOrNew request({.program = "TALVOU",
                    .arguments = {"G", "12/778"},
                    .input = "README.TXT\nother.txt\n\n",
                    .setUp = setUp,
                    .consistent = ExpectMessageFilesListed,
                    .leftovers = {{"KIVRAN/12778.FLS", ""}}});
  ExpectEachFileWhole(request);
  OldOrNew robot({.program = "TALVOU",
                  .arguments = {"R", "12/779", "Jane_Doe", "NOTE.TXT"},
                  .setUp = setUp,
                  .consistent = ExpectMessageFilesListed});
  ExpectEachFileWhole(robot);
}

TEST_F(Faults, AppendUnappendAndCheckOnAFullDiskKeepEachFileWhole) {
  OldOrNew append({.program = "TALVOU",
                   .arguments = {"A", "20000"},
                   .input = "An added line\n\nC:\\FILES\\MORE.ZIP\n\n",
                   .setUp = [](const FaultNode& node) {
                     MessageCensus census;
                     WriteMessages(census, node.Kivran("20000.FLS"), {{"A1", 40}, {"A2", 3}});
                     WriteFile(node.Kivran("20000.FLO"),
                               CrLfLines({"C:\\KIVRAN\\20000.FLS", "x", "C:\\FILES\\A.ZIP"}));
                   }});
  ExpectEachFileWhole(append);
  // The lines after the last "[END]" line stay behind in the work file.
  OldOrNew unappend({.program = "TALVOU",
                     .arguments = {"U", "JOINED.TXT"},
                     .setUp = [](const FaultNode& node) {
                       MessageCensus census;
                       WriteMessages(census, node.Kivran("JOINED.TXT"),
                                     {{"U1", 30}, {"U2", 50}, {"U3", 5}, {"U4", 9}});
                       WriteMessages(census, node.Kivran("KIVRAN.001"), {{"TAKEN", 2}});
                     },
                     .workFiles = {"TEMP.TXT"}});
  ExpectEachFileWhole(unappend);
  OldOrNew check({.program = "TALVOU",
                  .arguments = {"S", "CHECK"},
                  .setUp = [](const FaultNode& node) {
                    for (int n = 0; n < 20; ++n) {
                      std::vector<std::string> flow;
                      for (int k = 0; k < 5 + n * 4; ++k)
                        flow.push_back("C:\\FILES\\F" + std::to_string(k % (3 + n)) + ".ZIP");
                      flow.push_back("");
                      WriteFile(node.Kivran(std::to_string(20000 + n) + ".FLO"), CrLfLines(flow));
                    }
                  },
                  .repeatable = true});
  ExpectEachFileWhole(check);
}

// A receipt on a full disk is whole and listed, or not there at all.
TEST_F(Faults, ReceiptsOnAFullDiskAreWholeOrNone) {
  OldOrNew job({.program = "TALVOEX",
                .arguments = {"R"},
                .setUp = [](const FaultNode& node) {
                  WriteFile(node.Kivran("TALVO.OVR"), "");
                  WriteFile(node.Kivran("KIVRAN.IDX"),
                            CrLfLines({"12777.FLS,1-555-0177;2400 Lighthouse [R]"}));
                  std::vector<std::string> message{"", "FLASH MESSAGE FOR --> ANN SYSOP",
                                                   "From: JOE at 12/777", "Subj: TIDES", ""};
                  for (int n = 0; n < 40; ++n) message.push_back("High water at " + std::to_string(n));
                  for (const char* line : {"--* From: JOE", "--* Date: Mar 05, 1991 at 08:20",
                                           "--* Subj: TIDES", "--* Back: 12777.FLS"})
                    message.push_back(line);
                  WriteFile(node.Inbound("A1.FLS"), CrLfLines(message));
                },
                .consistent = ExpectMessageFilesListed,
                // The log keeps the lines that reached it.
                .workFiles = {"TALVO.LOG"},
                .leftovers = {{"KIVRAN/12777.FLS", ""}}});
  ExpectEachFileWhole(job);
}

}  // namespace
}  // namespace talvo::test
