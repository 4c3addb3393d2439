// A caller walks the node's message library through the built TALVORM, on
// the pseudo-terminal serial line and over telnet through socat: reads three
// messages, answers one, deletes one, forwards one, and leaves the library,
// the last-read pointer, the table of contents and the outbound files as the
// walk writes them.

#include <signal.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/line_caller.h"
#include "tests/e2e/talvou_node.h"
#include "tests/support/caller_dialogue.h"

namespace talvo {
namespace {

using line_test::AwaitCharacterMode;
using line_test::Background;
using line_test::Caller;
using line_test::Tool;

constexpr const char* MainMenu = "Q)uit  : ";
constexpr const char* LibraryMenu = "E)nter a Message, Q)uit : ";
constexpr const char* Farewell = "Thanks for using the TALVO Remote Message System...";

// Each question of the session, with the caller's keys.
using Script = std::vector<std::pair<std::string, std::string>>;

// Slot 1: answered. Slot 2: deleted. Slot 3: forwarded, then the caller
// leaves.
const Script LibrarySession = {
    {MainMenu, "L"},
    {LibraryMenu, "R"},
    {":Subj: ", "Re welcome\r"},
    {"  6:", "Thank you, Tom.\r"},
    {"  7:", "\r"},
    {"A)bort   : ", "S"},
    {"CR=END) : ", "12/400\r"},
    {"(Y/n)      : ", "Y"},
    {"]=END) : ", "\r"},
    {"CR=END) : ", "\r"},
    {"(y/N) : ", "N"},
    {LibraryMenu, "D"},
    {LibraryMenu, "F"},
    {"CR=END) : ", "71/00\r"},
    {"(Y/n)      : ", "Y"},
    {"]=END) : ", "\r"},
    {"CR=END) : ", "\r"},
    {"(y/N) : ", "N"},
    {LibraryMenu, "Q"},
    {MainMenu, "Q"},
};

const std::string Date = "Mar 05, 1991 at 09:07";

class RemoteLibrary : public TalvouNode {
 protected:
  RemoteLibrary() {
    // The sample node's two messages, and a third taken into the library
    // by its copy (the "[APP]" line).
    Write("KIVRAN.003", Slot3);
  }

  std::map<std::string, std::string> FixedTime(std::map<std::string, std::string> env) const {
    env["TALVO_DRIVE_C"] = temp_.path();
    env["LD_PRELOAD"] = test::FakeTimeLibrary();
    env["FAKETIME"] = test::FixedFakeTime;
    return env;
  }

  Background::Options InKivran(std::vector<std::string> argv,
                               std::map<std::string, std::string> env = {}) const {
    Background::Options options;
    options.argv = std::move(argv);
    options.directory = kivran;
    options.environment = std::move(env);
    options.environment["TALVO_DRIVE_C"] = temp_.path();
    options.log = temp_ / "program.log";
    return options;
  }

  // menuSeen: the caller has already waited for the main menu.
  testing::AssertionResult Play(Caller& caller, bool menuSeen = false) const {
    for (auto [prompt, keys] : LibrarySession) {
      if (menuSeen) prompt = "";
      menuSeen = false;
      if (!caller.Answer(prompt, keys))
        return testing::AssertionFailure() << "no question \"" << prompt << "\" in:\n"
                                           << caller.Transcript();
    }
    if (!caller.Await(Farewell)) return testing::AssertionFailure() << caller.Transcript();
    return testing::AssertionSuccess();
  }

  static std::vector<std::string> MarkedRead(std::vector<std::string> lines) {
    lines[0] += "  [READ] ";
    return lines;
  }

  // The files as the session leaves them: the deleted slot gone and slot 3
  // moved down to 2 by the compaction at the end, both left marked read.
  void ExpectLibraryAndOutboundFiles() const {
    const std::vector<std::string> slot1 = SampleSlot("KIVRAN.001");
    EXPECT_EQ(Read("KIVRAN.001"), Lines(MarkedRead(slot1)));
    EXPECT_EQ(Read("KIVRAN.002"), Lines(MarkedRead(Slot3)));
    EXPECT_FALSE(Exists("KIVRAN.003"));
    // The walk ended at slot 3, before the compaction renumbered it.
    EXPECT_EQ(Read("LASTREAD.TVO"), "3\r\n");
    EXPECT_EQ(Read("KIVRAN.TOC"),
              Lines({"", "Msg#:  1*", "From: Tom Lind at 12/400", "Date: Mar 04, 1991 at 21:15",
                     "Subj: WELCOME TO THE NET", "", "Msg#:  2*", "From: Per Dahl at 12/401",
                     "Date: Mar 05, 1991 at 08:30", "Subj: NEW FILES", ""}));
    EXPECT_FALSE(Exists("KIVRAN.LIB"));

    // The reply goes to the sender named in the trailer of slot 1.
    EXPECT_EQ(Read("12400.FLS"),
              Lines({"FLASH MESSAGE FOR --> TOM LIND   [REMOTE]", "From: ANNA BERG at 12/345",
                     "      HARBOUR POINT   ", "Date: " + Date, "Subj: RE WELCOME", "   ",
                     "Thank you, Tom.", "   ", "", "--* From: ANNA BERG   [REMOTE]",
                     "--* Date: " + Date, "--* Subj: RE WELCOME", "--* Back: 12345.FLS",
                     "--* Addr: 12/345", "  * Pellion 1.45 " + Date}));
    EXPECT_EQ(Read("12400.FLO"), "C:\\KIVRAN\\12400.FLS\r\n");

    // The forward carries the message as read, without its empty line and
    // its "[APP]" line.
    std::vector<std::string> forward{"Message Forwarded by: ANNA BERG"};
    for (const std::string& line : MarkedRead(Slot3))
      if (!line.empty() && line != "[APP]") forward.push_back(line);
    forward.push_back("  * Pellion 1.45 [Forwarded] " + Date);
    EXPECT_EQ(Read("7100.FLS"), Lines(forward));
    EXPECT_EQ(Read("7100.FLO"), "C:\\KIVRAN\\7100.FLS\r\n");

    for (const char* scratch : {"FRWD.TXT", "FLASH.TXT", "TEMP.TXT"}) EXPECT_FALSE(Exists(scratch));
  }

  // What the caller saw: each message once per showing, the deleted one
  // before it went.
  static void ExpectScreens(const std::string& seen) {
    EXPECT_NE(seen.find("Hello Anna, your node is listed at the Lighthouse now."), std::string::npos);
    EXPECT_NE(seen.find("The sysop meeting moves to Friday evening."), std::string::npos);
    EXPECT_NE(seen.find("    To  : TOM LIND   [REMOTE]"), std::string::npos) << seen;
    EXPECT_NE(seen.find("active messages.  This is message #3."), std::string::npos) << seen;
    EXPECT_EQ(seen.find("[APP]"), std::string::npos);
  }

  std::vector<std::string> SampleSlot(const std::string& name) const {
    std::vector<std::string> lines;
    const std::string text =
        test::ReadFile(std::string(TALVO_SOURCE_DIR) + "/samples/node/KIVRAN/" + name);
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      lines.push_back(text.substr(start, end - start));
      start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
  }

  inline static const std::vector<std::string> Slot3 = {
      "FLASH MESSAGE FOR --> ANNA BERG",
      "From: Per Dahl at 12/401",
      "      Old Mill Board      ",
      "Date: Mar 05, 1991 at 08:30",
      "Subj: NEW FILES",
      "   ",
      "Three new files are waiting for pickup.",
      "   ",
      "",
      "--* From: Per Dahl   [REMOTE]",
      "--* Date: Mar 05, 1991 at 08:30",
      "--* Subj: NEW FILES",
      "--* Back: 12401.FLS",
      "--* Addr: 12/401",
      "  * Pellion 1.45 Mar 05, 1991 at 08:30",
      "[APP]"};

  const std::string talvorm = test::BuiltProgram("TALVORM");
};

TEST_F(RemoteLibrary, CallerOnTheSerialLineAnswersDeletesAndForwards) {
  TALVO_REQUIRE_FAKETIME();
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  Background::Options options =
      InKivran({talvorm, "2400", "1"}, FixedTime({{"TALVO_COM1", pty.DevicePath()}}));
  Background program(options);
  Caller caller(pty.CallerFd(), kivran);
  ASSERT_TRUE(Play(caller));
  EXPECT_EQ(program.Wait(10000), 0);
  ExpectScreens(caller.Transcript());
  ExpectLibraryAndOutboundFiles();
}

TEST_F(RemoteLibrary, TelnetCallerThroughSocatAnswersDeletesAndForwards) {
  TALVO_REQUIRE_FAKETIME();
  const std::string socat = Tool("socat"), telnet = Tool("telnet");
  if (socat.empty() || telnet.empty()) GTEST_SKIP() << "socat or telnet is not installed";
  const int port = line_test::FreePort();
  Background::Options listen = InKivran(
      {socat, "-d", "-d", "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr",
       "EXEC:" + talvorm + " 2400 1"},
      FixedTime({{"TALVO_COM1", "telnet"}}));
  listen.log = temp_ / "socat.log";
  Background listener(listen);
  ASSERT_TRUE(line_test::AwaitInFile(listen.log, "listening on"));

  // The Debian telnet client on a terminal of its own, as a user starts it.
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  const auto client = line_test::TelnetClientOn(pty, telnet, port, InKivran({}));
  ASSERT_NE(client, nullptr);

  Caller caller(pty.CallerFd(), kivran);
  ASSERT_TRUE(caller.Await(MainMenu)) << caller.Transcript();
  ASSERT_TRUE(AwaitCharacterMode(pty));
  // The client's Enter (CR NUL or CR LF) is one Enter.
  ASSERT_TRUE(Play(caller, true));
  EXPECT_EQ(client->Wait(10000), 0);
  ExpectScreens(caller.Transcript());
  ExpectLibraryAndOutboundFiles();
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

// A kill at any moment of the walk: every slot holds its message whole, as
// it was or marked as read, and each message whose status line came is
// marked.
TEST_F(RemoteLibrary, KillDuringTheWalkLeavesEveryMessageWhole) {
  const auto message = [](int n) {
    std::vector<std::string> lines{"FLASH MESSAGE FOR --> ANNA BERG", "From: TOM LIND at 12/400",
                                   "Subj: TIDES PART " + std::to_string(n), "   "};
    for (int i = 1; i <= 45; ++i)
      lines.push_back("Part " + std::to_string(n) + " line " + std::to_string(i));
    lines.push_back("--* From: TOM LIND");
    return lines;
  };
  const auto slot = [](int n) { return "KIVRAN.00" + std::to_string(n); };
  for (int answers = 0; answers <= 13; ++answers) {
    SCOPED_TRACE(answers);
    for (int n = 1; n <= 4; ++n) Write(slot(n), message(n));
    std::filesystem::remove(Path("LASTREAD.TVO"));
    test::CallerDialogue call;
    ASSERT_TRUE(call.Start(talvorm, {"2400", "1"}, kivran,
                           {{"TALVO_COM1", "stdio"}, {"TALVO_DRIVE_C", temp_.path()}}));
    ASSERT_TRUE(call.Answer(MainMenu, "L"));
    for (int i = 0; i < answers; ++i) {
      ASSERT_TRUE(call.WaitForAny({"A to ABORT: ", LibraryMenu}) >= 0) << call.Output();
      call.Send("\r");
    }
    std::this_thread::sleep_for(std::chrono::microseconds(answers * 200));
    ::kill(call.Pid(), SIGKILL);
    call.Wait(10000);
    for (int n = 1; n <= 4; ++n) {
      const std::string text = Read(slot(n));
      const bool shown =
          call.Output().find("This is message #" + std::to_string(n) + ".") != std::string::npos;
      if (shown) {
        EXPECT_EQ(text, Lines(MarkedRead(message(n)))) << n;
      } else {
        EXPECT_TRUE(text == Lines(message(n)) || text == Lines(MarkedRead(message(n)))) << n;
      }
    }
    if (Exists("LASTREAD.TVO")) {
      EXPECT_EQ(Read("LASTREAD.TVO").substr(1), "\r\n");
    }
  }
}

}  // namespace
}  // namespace talvo
