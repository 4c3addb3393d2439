#include "remote/session.h"

#include "remote/remote_test_support.h"

namespace talvo::remote {
namespace {

// The session layer alone, on the fake line (remote) or the virtual console
// (local).
class SessionTest : public RemoteTest {
 protected:
  SessionTest() : session(host, core, line) {}
  void RemoteMode() {
    session.run().LocalMode = false;
    session.run().CommandPort = 1;
    ASSERT_EQ(line.Open(1, 512, 2048, 0, 0), 0);
    session.run().PortOpen = true;
  }
  int ExitOf(const std::function<void()>& action) { return ExitCodeOf(action); }

  CoreState core;
  Session session;
};

struct WrapCase {
  const char* name;
  std::string typed;
  std::string line;  // what ReadLine returns
};

class WordWrapTest : public SessionTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WordWrapTest, RemoteAndLocalEndTheLineAlike) {
  const WrapCase& c = GetParam();
  RemoteMode();
  line.Type(c.typed);
  EXPECT_EQ(session.ReadLine(), c.line);
  // The caller sees each character once, then one line end.
  const std::string echoed = line.Sent();
  EXPECT_EQ(echoed, c.line + "\r\n");

  session.run().LocalMode = true;
  fake.console.PushKeys(c.typed);
  EXPECT_EQ(session.ReadLine(), c.line);
}

const std::string Sixty(60, 'a');
INSTANTIATE_TEST_SUITE_P(
    Lines, WordWrapTest,
    ::testing::Values(
        WrapCase{"Enter", "short line\r", "short line"},
        // A blank at 65 characters ends the line; one at 64 does not.
        WrapCase{"BlankBeyond64", Sixty + "bcde fgh\r", Sixty + "bcde "},
        WrapCase{"BlankAt64", Sixty + "bcd efgh\r", Sixty + "bcd efgh"},
        // 74 characters without a blank end the line.
        WrapCase{"SeventyFour", std::string(80, 'x') + "\r", std::string(74, 'x')}),
    [](const ::testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

TEST_F(SessionTest, RemoteBackspaceEchoAndControlBytes) {
  RemoteMode();
  // BS and DEL both erase; a NUL, a Ctrl-A and an escape never reach the line.
  line.Type(std::string("ab\bc\x7f" "d\x00\x01\x1b" "e\r", 12));
  EXPECT_EQ(session.ReadLine(), "ade");
  EXPECT_EQ(line.Sent(), "ab\b \bc\b \bde\r\n");
  // Backspace on an empty line sends nothing.
  line.ClearSent();
  line.Type("\b\bz\r");
  EXPECT_EQ(session.ReadLine(), "z");
  EXPECT_EQ(line.Sent(), "z\r\n");
}

TEST_F(SessionTest, LoneLineFeedIsEnterAndCrLfIsOne) {
  RemoteMode();
  line.Type("Bob\n");  // a terminal in line mode (ssh without -t)
  EXPECT_EQ(session.ReadLine(), "Bob");
  line.Type("Ann\r\n");
  EXPECT_EQ(session.ReadLine(), "Ann");
  // The LF of that CR LF, arriving late, is no answer of its own.
  line.Type("\ny");
  EXPECT_EQ(session.WaitKey(), 'Y');
  line.Type("\n");
  EXPECT_EQ(session.WaitKey(), '\r');
}

TEST_F(SessionTest, LocalLineSkipsExtendedKeysAndCharactersAboveZ) {
  fake.console.PushKeys("a{|}~b");
  fake.console.PushExtended(key::Left);
  fake.console.PushKeys("c\bd\r");
  EXPECT_EQ(session.ReadLine(), "abd");
  EXPECT_TRUE(line.Sent().empty());
  EXPECT_EQ(line.OpenCount(), 0);
}

TEST_F(SessionTest, MaskedLineShowsStars) {
  RemoteMode();
  line.Type("secret\r");
  EXPECT_EQ(session.ReadLine(true), "secret");
  EXPECT_EQ(line.Sent(), "******\r\n");
  EXPECT_FALSE(Holds(Shown(), "secret"));
}

TEST_F(SessionTest, WaitKeyFlushesTypedAheadUpperCasesAndEchoes) {
  RemoteMode();
  line.TypeAhead("x");
  line.Type("e");
  EXPECT_EQ(session.WaitKey(), 'E');
  EXPECT_EQ(line.Sent(), "E");
  EXPECT_EQ(session.run().LastKey, 'E');
}

TEST_F(SessionTest, IdleCallerIsDroppedAfterTheLimitWithoutOutput) {
  RemoteMode();
  session.run().IdleLimit = IdleLimitFor(2);
  line.KeepCarrierWhenIdle();
  int ticks = 0;
  line.OnIdle([&ticks](int t) { ticks += t; });
  EXPECT_EQ(ExitOf([&] { session.WaitKey(); }), 1);
  // Two minutes of one-second waits.
  EXPECT_EQ(ticks, 2 * 60 * IdlePollTicks);
  EXPECT_TRUE(line.Sent().empty());
  EXPECT_FALSE(line.IsOpen());
  RemoteMode();
  ticks = 0;
  EXPECT_EQ(ExitOf([&] { session.ReadLine(); }), 1);
  EXPECT_EQ(ticks, 2 * 60 * IdlePollTicks);
}

TEST_F(SessionTest, IdleLimitSettingInMinutes) {
  EXPECT_EQ(IdleLimitFor(10), 600);
  EXPECT_EQ(IdleLimitFor(0), 600);
  EXPECT_EQ(IdleLimitFor(1), 60);
}

TEST_F(SessionTest, LostCarrierEndsAtOnceWithoutOutput) {
  RemoteMode();
  line.HangUp();
  // Text is gathered and handed over before the next wait for the caller.
  EXPECT_EQ(ExitOf([&] {
              session.Line("Hello");
              session.FlushOutput();
            }),
            1);
  EXPECT_TRUE(line.Sent().empty());
  EXPECT_EQ(ExitOf([&] { session.FlushInput(); }), 1);
}

TEST_F(SessionTest, ClearScreenSendsTwentyFiveEmptyLines) {
  RemoteMode();
  session.ClearScreen();
  std::string expected;
  for (int i = 0; i < 25; ++i) expected += "\r\n";
  EXPECT_EQ(line.Sent(), expected);
}

TEST_F(SessionTest, SendTextWaitsWhileTheTransmitQueueIsFull) {
  RemoteMode();
  line.SetTransmitBacklog(300, 50);
  session.Line("Hi");
  session.FlushOutput();
  EXPECT_EQ(line.Sent(), "Hi\r\n");
  EXPECT_GE(line.Calls(LineOperation::TransmitCount), 5);
}

// Output goes to the line a queue's worth at a time; a line whose queue
// takes less (telnet doubles some bytes) gets it in smaller pieces, whole.
TEST_F(SessionTest, GatheredOutputArrivesWholeInPiecesTheQueueTakes) {
  session.run().LocalMode = false;
  session.run().CommandPort = 1;
  ASSERT_EQ(line.Open(1, 512, 700, 0, 0), 0);
  session.run().PortOpen = true;
  std::string expected;
  for (int i = 0; i < 40; ++i) {
    const std::string text = "line " + std::to_string(i) + std::string(60, 'x');
    session.Line(text);
    expected += text + "\r\n";
  }
  session.FlushOutput();
  EXPECT_EQ(line.Sent(), expected);
  EXPECT_TRUE(Shown().find("* ") == std::string::npos) << Shown();
}

TEST_F(SessionTest, PortErrorsAreLoggedOnceAndTheCharacterDropped) {
  RemoteMode();
  line.Fail(LineOperation::WriteChar, line_error::TransmitFault, 2);
  session.SendChar('a');
  session.SendChar('b');
  session.SendChar('c');
  EXPECT_EQ(line.Sent(), "c");
  EXPECT_EQ(line.OutputFlushes(), 2);
  const std::string text = StandardErrorText(line_error::TransmitFault).text;
  const std::string shown = Shown();
  EXPECT_EQ(shown.find("* " + text), shown.rfind("* " + text));
  EXPECT_TRUE(Holds(shown, "* " + text));
}

TEST_F(SessionTest, ExitWithPortOpenKeepsTheLineAndEndsWithZero) {
  RemoteMode();
  session.run().KeepPortOpen = true;
  EXPECT_EQ(ExitOf([&] { session.ExitProgram(1); }), 0);
  EXPECT_TRUE(Holds(Shown(), "Exiting with port open..."));
  EXPECT_EQ(line.KeepLineAtClose(), 1);
  EXPECT_FALSE(line.IsOpen());
}

TEST_F(SessionTest, ExitClosesThePortWithTheCodeAsked) {
  RemoteMode();
  EXPECT_EQ(ExitOf([&] { session.ExitProgram(1); }), 1);
  EXPECT_EQ(line.KeepLineAtClose(), 0);
  EXPECT_FALSE(line.IsOpen());
}

}  // namespace
}  // namespace talvo::remote
