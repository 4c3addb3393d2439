// TALVORM end to end on the sample node: a caller on the line kinds "stdio"
// and "telnet", answering question by question; one session per node;
// hostile input; hang-ups at every question.

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <future>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/talvou_node.h"
#include "tests/support/caller_dialogue.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CallerDialogue;

constexpr const char* Menu = "Q)uit  : ";

// Each question a caller meets while entering one message, with its answer.
using Script = std::vector<std::pair<std::string, std::string>>;

Script MessageTo(const std::string& address, const std::string& recipient = "Bob Lee\r") {
  return {{Menu, "E"},
          {"    To  : ", recipient},
          {"    From: ", "\r"},
          {":Subj: ", "Tides\r"},
          {"  6:", "High water at six.\r"},
          {"  7:", "\r"},
          {"A)bort   : ", "S"},
          {"CR=END) : ", address + "\r"},
          {"(Y/n)      : ", "Y"},
          {"]=END) : ", "\r"},
          {"CR=END) : ", "\r"},
          {"(y/N) : ", "N"},
          {"(N/y)     : ", "N"}};
}

class RemoteSession : public TalvouNode {
 protected:
  std::map<std::string, std::string> Environment(const std::string& kind) {
    std::map<std::string, std::string> env{{"TALVO_DRIVE_C", temp_.path()}};
    if (!kind.empty()) env["TALVO_COM1"] = kind;
    const std::string faketime = test::FakeTimeLibrary();
    if (!faketime.empty()) {
      env["LD_PRELOAD"] = faketime;
      env["FAKETIME"] = test::FixedFakeTime;
    }
    return env;
  }

  bool Call(CallerDialogue& call, const std::string& kind, std::vector<std::string> args = {"2400", "1"}) {
    return call.Start(test::BuiltProgram("TALVORM"), args, kivran, Environment(kind));
  }

  // Plays the script; false (with the question) where a question did not come.
  static testing::AssertionResult Play(CallerDialogue& call, const Script& script) {
    for (const auto& [question, answer] : script)
      if (!call.Answer(question, answer))
        return testing::AssertionFailure() << "no question \"" << question << "\" in:\n"
                                           << call.Output();
    return testing::AssertionSuccess();
  }

  std::string Expected(const std::string& recipient = "BOB LEE") {
    const bool fixedTime = !test::FakeTimeLibrary().empty();
    const std::string date = fixedTime ? "Mar 05, 1991 at 09:07" : DateOf(Read("12400.FLS"));
    return Lines({"FLASH MESSAGE FOR --> " + recipient, "From: ANNA BERG at 12/345",
                  "      HARBOUR POINT   ", "Date: " + date, "Subj: TIDES", "   ",
                  "High water at six.", "   ", "", "--* From: ANNA BERG   [REMOTE]",
                  "--* Date: " + date, "--* Subj: TIDES", "--* Back: 12345.FLS",
                  "--* Addr: 12/345", "  * Pellion 1.45 " + date});
  }
  static std::string DateOf(const std::string& message) {
    const std::size_t at = message.find("Date: ");
    return at == std::string::npos ? "" : message.substr(at + 6, 21);
  }

  // No file half made: no temporary file of a replacement is left.
  void ExpectNoTemporaryFiles() {
    for (const std::string& name : test::ListDirectory(kivran))
      EXPECT_FALSE(name.front() == '.' && name.find(".tmp") != std::string::npos) << name;
  }
};

TEST_F(RemoteSession, CallerOnStandardStreamsEntersAndAddressesAMessage) {
  CallerDialogue call;
  ASSERT_TRUE(Call(call, "stdio"));
  ASSERT_TRUE(Play(call, MessageTo("12/400")));
  ASSERT_TRUE(call.WaitFor(Menu));
  call.HangUp();
  EXPECT_EQ(call.Wait(), 1);  // the end of a call is loss of carrier
  EXPECT_EQ(Read("12400.FLS"), Expected());
  EXPECT_EQ(Read("12400.FLO"), "C:\\KIVRAN\\12400.FLS\r\n");
  EXPECT_FALSE(Exists("FLASH.TXT"));
  // The caller sees plain text: no escape sequence of the local console.
  EXPECT_EQ(call.Output().find('\x1b'), std::string::npos);
  EXPECT_NE(call.Output().find("Welcome to the TALVO Remote Message System."), std::string::npos);
  EXPECT_NE(call.Output().find(" Please confirm address (Y/n)      : Y\r\n"), std::string::npos);
}

TEST_F(RemoteSession, TelnetCallerNegotiatesAndNoTelnetCommandReachesTheMessage) {
  CallerDialogue call;
  ASSERT_TRUE(Call(call, "telnet"));
  // IAC DO ECHO and a subnegotiation in the middle of the name; CR LF and
  // CR NUL are one Enter each.
  ASSERT_TRUE(Play(call, MessageTo("12/400", std::string("Bob \xff\xfd\x01L\xff\xfa\x18\x01\xff\xf0" "ee\r\n", 19))));
  call.HangUp();
  EXPECT_EQ(call.Wait(), 1);
  EXPECT_EQ(call.Output().rfind("\xff\xfb\x01", 0), 0u) << "WILL ECHO first";
  EXPECT_NE(call.Output().find("\xff\xfb\x03"), std::string::npos);
  EXPECT_EQ(Read("12400.FLS"), Expected());
}

TEST_F(RemoteSession, OneSessionPerNodeAndOtherProgramsLeaveItsFilesAlone) {
  CallerDialogue first;
  ASSERT_TRUE(Call(first, "stdio"));
  ASSERT_TRUE(Play(first, {{Menu, "E"}, {"    To  : ", "Bob\r"}}));
  ASSERT_TRUE(first.WaitFor("    From: "));
  ASSERT_TRUE(Exists("FLASH.TXT"));

  CallerDialogue second;
  ASSERT_TRUE(Call(second, "stdio"));
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_EQ(second.Output(),
            "\r\n Sorry, this node is busy with another caller.  Please call again later.\r\n");

  // TALVOEX's start-up removes leftovers of lost calls, but not the files of
  // a session that runs.
  test::RunOptions options;
  options.workingDirectory = kivran;
  options.setEnvironment["TALVO_DRIVE_C"] = temp_.path();
  test::RunBuiltProgram("TALVOEX", options);
  EXPECT_TRUE(Exists("FLASH.TXT"));

  first.HangUp();
  EXPECT_EQ(first.Wait(), 1);
  test::RunBuiltProgram("TALVOEX", options);
  EXPECT_FALSE(Exists("FLASH.TXT"));
}

TEST_F(RemoteSession, HostileBytesDoNotReachTheMessage) {
  CallerDialogue call;
  ASSERT_TRUE(Call(call, "stdio"));
  ASSERT_TRUE(Play(call, {{Menu, std::string("\0", 1)},
                          {Menu, "E"},
                          {"    To  : ", std::string("B\0o\xff" "b\x1b[2J\x07\r", 11)},
                          {"    From: ", std::string(300, 'y')},  // no Enter: the wrap ends it
                          {":Subj: ", "Tides\r"},
                          {"  6:", std::string("\x01\x02line\x7f\x7f\x7fne\r", 12)},
                          {"  7:", "\r"},
                          {"A)bort   : ", "S"},
                          {"CR=END) : ", "12/400\r"},
                          {"(Y/n)      : ", "Y"},
                          {"]=END) : ", "\r"},
                          {"CR=END) : ", "\r"},
                          {"(y/N) : ", "N"},
                          {"(N/y)     : ", "N"}}));
  ASSERT_TRUE(call.WaitFor(Menu));
  call.HangUp();
  EXPECT_EQ(call.Wait(), 1);
  const std::string message = Read("12400.FLS");
  EXPECT_EQ(message.rfind("FLASH MESSAGE FOR --> BO\xff" "B[2J\r\n", 0), 0u) << message;
  EXPECT_NE(message.find("From: " + std::string(20, 'Y') + " at 12/345"), std::string::npos);
  EXPECT_NE(message.find("\r\nlne\r\n"), std::string::npos) << message;
  for (const char c : message)
    EXPECT_FALSE(c != '\r' && c != '\n' && static_cast<unsigned char>(c) < 32);
  EXPECT_EQ(Read("12400.FLO"), "C:\\KIVRAN\\12400.FLS\r\n");
  ExpectNoTemporaryFiles();
}

TEST_F(RemoteSession, FloodOfAMegabyteWithoutPause) {
  CallerDialogue call;
  ASSERT_TRUE(Call(call, "stdio"));
  std::string flood(1 << 20, 'x');
  for (std::size_t i = 0; i < flood.size(); i += 97) flood[i] = static_cast<char>(i % 256);
  ASSERT_TRUE(Play(call, {{Menu, "E"}, {"    To  : ", "Bob\r"}, {"    From: ", "\r"},
                          {":Subj: ", flood}}));
  call.HangUp();
  EXPECT_EQ(call.Wait(), 1);
  ExpectNoTemporaryFiles();
  // Whatever the flood answered, nothing is listed that is not whole.
  for (const std::string& name : test::ListDirectory(kivran)) {
    if (name.size() < 4 || name.substr(name.size() - 4) != ".FLO") continue;
    const std::string listed = Read(name);
    const std::string file = listed.substr(listed.rfind('\\') + 1, listed.size() - listed.rfind('\\') - 3);
    EXPECT_NE(Read(file).find("  * Pellion 1.45"), std::string::npos) << file;
  }
}

TEST_F(RemoteSession, HangUpAtEveryQuestionLeavesNoHalfWrittenFile) {
  const Script script = MessageTo("12/400H");
  for (std::size_t answered = 0; answered < script.size(); ++answered) {
    SCOPED_TRACE("hung up after " + std::to_string(answered) + " answers");
    CallerDialogue call;
    ASSERT_TRUE(Call(call, "stdio"));
    ASSERT_TRUE(Play(call, Script(script.begin(), script.begin() + static_cast<long>(answered))));
    ASSERT_TRUE(call.WaitFor(script[answered].first));
    call.HangUp();
    EXPECT_EQ(call.Wait(), 1);
    // Either nothing for the node, or the whole message listed.
    if (Exists("12400.HLO")) {
      EXPECT_EQ(Read("12400.HLO"), Expected());
      EXPECT_EQ(Read("12400.FLO"), "C:\\KIVRAN\\12400.HLO\r\n");
      std::filesystem::remove(Path("12400.HLO"));
      std::filesystem::remove(Path("12400.FLO"));
    } else {
      EXPECT_FALSE(Exists("12400.FLO"));
    }
    ExpectNoTemporaryFiles();
  }
  CallerDialogue last;
  ASSERT_TRUE(Call(last, "stdio"));
  ASSERT_TRUE(last.WaitFor(Menu));
  EXPECT_FALSE(Exists("FLASH.TXT"));
  last.HangUp();
  EXPECT_EQ(last.Wait(), 1);
}

// A caller addresses a message to 12/400 at the moment TALVOU P polls the
// same node, again and again: whichever goes first, each message is there
// once and whole, the poll is refused only when the caller's mail waits
// already, and the flow file lists the message file once and the poll's
// attachment when the poll was made.
TEST_F(RemoteSession, CallerAddressingWhilePollingTheSameNode) {
  Write("ONE.ZIP", {"attached"});
  test::RunOptions poll;
  poll.arguments = {"P", "12/400", "C:\\KIVRAN\\ONE.ZIP"};
  poll.workingDirectory = kivran;
  poll.setEnvironment["TALVO_DRIVE_C"] = temp_.path();
  const Script script = MessageTo("12/400");
  for (int round = 0; round < 20 && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (const char* name : {"12400.FLS", "12400.FLO"}) std::filesystem::remove(Path(name));
    CallerDialogue call;
    ASSERT_TRUE(Call(call, "stdio"));
    // Up to the confirmation of the address.
    ASSERT_TRUE(Play(call, Script(script.begin(), script.begin() + 8)));
    ASSERT_TRUE(call.WaitFor("(Y/n)      : "));
    std::future<test::RunResult> polling =
        std::async(std::launch::async, [&poll] { return test::RunBuiltProgram("TALVOU", poll); });
    // The poll's start takes a moment: the caller confirms a little later
    // each round, so that either may go first.
    std::this_thread::sleep_for(std::chrono::microseconds(500 * round));
    call.Send("Y");
    const int next = call.WaitForAny({"Press O)verwrite, A)ppend, S)kip : ", "]=END) : "});
    ASSERT_GE(next, 0) << call.Output();
    if (next == 0) {
      call.Send("A");
      ASSERT_TRUE(call.WaitFor("]=END) : "));
    }
    call.Send("\r");  // no attachment
    ASSERT_TRUE(call.WaitFor("CR=END) : "));
    call.Send("\r");
    ASSERT_TRUE(Play(call, {{"(y/N) : ", "N"}, {"(N/y)     : ", "N"}}));
    ASSERT_TRUE(call.WaitFor(Menu));
    call.HangUp();
    EXPECT_EQ(call.Wait(), 1);
    const test::RunResult polled = polling.get();
    EXPECT_EQ(polled.exitCode, 0) << test::Describe(polled);
    const bool refused =
        polled.out.find("Outbound mail already waiting for : C:\\KIVRAN\\12400.FLS") != std::string::npos;
    const std::string mail = Read("12400.FLS");
    auto count = [&mail](std::string_view text) {
      std::size_t n = 0;
      for (std::size_t at = mail.find(text); at != std::string::npos; at = mail.find(text, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("High water at six."), 1u) << mail;
    EXPECT_EQ(count("  * Pellion 1.45"), 1u) << mail;
    EXPECT_EQ(count("Subj: Polling your system..."), refused ? 0u : 1u) << mail;
    EXPECT_EQ(count("[END]"), refused ? 0u : 1u) << mail;
    const std::string flow = Read("12400.FLO");
    EXPECT_EQ(flow.find("C:\\KIVRAN\\12400.FLS\r\n"), flow.rfind("C:\\KIVRAN\\12400.FLS\r\n")) << flow;
    EXPECT_NE(flow.find("C:\\KIVRAN\\12400.FLS\r\n"), std::string::npos) << flow;
    EXPECT_EQ(flow.find("ONE.ZIP") != std::string::npos, !refused) << flow;
    ExpectNoTemporaryFiles();
  }
}

}  // namespace
}  // namespace talvo
