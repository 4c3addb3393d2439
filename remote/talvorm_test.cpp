// TALVORM's start, main menu, password and endings, on the fake line and the
// virtual console.

#include "remote/remote_test_support.h"
#include "remote/session.h"

namespace talvo::remote {
namespace {

class TalvormTest : public RemoteTest {};

TEST_F(TalvormTest, CommandLineFailures) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"2400"}, 1},
      {{"0", "1"}, 1},
      {{"fast", "1"}, 1},
      {{"2400", "x"}, 1},
      {{"2400", "0", "X"}, 0},  // a third argument keeps the port open: exit code 0
  };
  for (const Case& c : cases) {
    fake.console.ClearTranscript();
    EXPECT_EQ(Remote(c.args), c.exitCode) << c.args[0];
    EXPECT_TRUE(Holds(Shown(), "TALVORM baud port\r\n")) << c.args[0];
    EXPECT_EQ(line.OpenCount(), 0);
  }
}

TEST_F(TalvormTest, MissingMailerFileIsAFailure) {
  WriteFile("TALVO.OVR", "");
  ASSERT_TRUE(RemoveFile("TALVO.OVR"));
  EXPECT_EQ(Remote(), 1);
  EXPECT_EQ(Shown(), "\r\nTALVO.OVR not located in this directory.  Halting.\r\n");
  EXPECT_EQ(line.OpenCount(), 0);
}

TEST_F(TalvormTest, BadSpeedIsRefusedWhenTheLineIsSet) {
  EXPECT_EQ(Remote({"2000", "1"}), 1);
  const LineErrorText error = StandardErrorText(line_error::BadSpeed);
  EXPECT_TRUE(Holds(Shown(), "Unable to initialize the port.\r\nError : " + error.text +
                                 "\r\n      : " + error.hint + "\r\n"));
  EXPECT_EQ(fake.console.Delays(), std::vector<int>{30000});
  EXPECT_FALSE(line.IsOpen());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(TalvormTest, PortOpenedAt8N1WithTheCommandSpeed) {
  Caller({"Q"});
  EXPECT_EQ(Remote({"9600", "1"}), 0);
  EXPECT_EQ(line.ReceiveQueueSize(), 512);
  EXPECT_EQ(line.TransmitQueueSize(), 2048);
  EXPECT_EQ(line.Record().speed, 9600);
  EXPECT_EQ(line.Record().parity, 'N');
  EXPECT_EQ(line.Record().dataBits, 8);
  EXPECT_EQ(line.Record().stopBits, 1);
  EXPECT_EQ(line.Record().options, (std::array<bool, 5>{false, true, false, false, false}));
  EXPECT_TRUE(Holds(Sent(), "Thanks for using the TALVO Remote Message System...\r\n\r\n"));
  EXPECT_EQ(fake.console.Delays(), std::vector<int>{3000});
  EXPECT_FALSE(line.IsOpen());
}

TEST_F(TalvormTest, WelcomeScreenAndMenu) {
  WriteFile("FLASH.TXT", "left by a lost call");
  Caller({"Z", "L", "T", " ", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_FALSE(FileExists("FLASH.TXT"));
  const std::string expected = Lines({
      "                   TALVO Veldoran",
      "                           Remote Message Module 1.45",
      "",
      "",
      "Welcome to the TALVO Remote Message System.   You may review your Library",
      "or enter messages. To take action just press the letter shown on the menu ",
      "below corresponding to your selection.",
      "",
      "",
      "",
      "System Name         : HARBOUR POINT   ",
      "System Operator     : ANNA BERG",
      "System Address      : 12/345",
      "Kivran Directory    : " + area,
      "Inbound Directory   : C:\\INBOUND",
      "",
      "",
      "",
      "Current Date/Time:   Mar 05, 1991 at 09:07",
      "",
  }) + "E)nter Message,  L)ibrary Mode,  T)able of Contents,  Q)uit  : ";
  EXPECT_TRUE(Holds(Sent(), expected)) << Sent();
  // An empty library: one pass over the slots, then the menu again.
  EXPECT_TRUE(Holds(Sent(), " Checking for Flash Messages... \r\n\r\n\r\nWriting TOC"));
  EXPECT_EQ(Read("LASTREAD.TVO"), "0\r\n");
  EXPECT_TRUE(Holds(Sent(), "Msg#") == false);
  // Z shows the menu again; each menu starts with a cleared screen.
  std::size_t menus = 0;
  for (std::size_t at = Sent().find(expected); at != std::string::npos;
       at = Sent().find(expected, at + 1))
    ++menus;
  EXPECT_EQ(menus, 4u);
}

TEST_F(TalvormTest, LocalModeUsesOnlyTheConsoleWithColours) {
  fake.console.PushKeys("q");
  EXPECT_EQ(Local(), 0);
  EXPECT_EQ(line.OpenCount(), 0);
  EXPECT_TRUE(Sent().empty());
  const int row = fake.console.RowOf("System Name");
  ASSERT_GT(row, 0);
  EXPECT_EQ(fake.console.Cell(1, row).foreground, colour::Cyan);
  EXPECT_EQ(fake.console.Cell(1, fake.console.RowOf("E)nter")).foreground, colour::Yellow);
  EXPECT_TRUE(fake.console.Delays().empty());
}

TEST_F(TalvormTest, LocalModeWithThirdArgumentExitsWithPortOpenText) {
  fake.console.PushKeys("Q");
  EXPECT_EQ(Local({"2400", "1", "L"}), 0);
  EXPECT_EQ(line.OpenCount(), 0);
  EXPECT_TRUE(Holds(Shown(), "Exiting with port open...\r\n"));
}

TEST_F(TalvormTest, RemoteModeWithThirdArgumentKeepsTheLine) {
  Caller({"Q"});
  EXPECT_EQ(Remote({"2400", "1", "X"}), 0);
  EXPECT_EQ(line.KeepLineAtClose(), 1);
  EXPECT_TRUE(Holds(Shown(), "Exiting with port open...\r\n"));
}

TEST_F(TalvormTest, LostCarrierAtTheMenuEndsWithoutAnotherWord) {
  line.HangUpAfterSending(200);
  EXPECT_EQ(Remote(), 1);
  EXPECT_EQ(Sent().size(), 200u);
  EXPECT_FALSE(Holds(Read("TALVO.LOG"), "Terminated"));
}

TEST_F(TalvormTest, IdleCallerAtTheMenuIsDropped) {
  WriteConfig({"IDLELIMIT 3"});
  line.KeepCarrierWhenIdle();
  int ticks = 0;
  line.OnIdle([&ticks](int t) { ticks += t; });
  EXPECT_EQ(Remote(), 1);
  EXPECT_EQ(ticks, 3 * 60 * IdlePollTicks);
  EXPECT_FALSE(line.IsOpen());
}

class PasswordTest : public RemoteTest {
 protected:
  PasswordTest() { WriteConfig({"REMOTEPASS Harbour-7"}); }
};

TEST_F(PasswordTest, RightPasswordInAnyCaseLetsTheCallerIn) {
  Caller({"wrong\r", "harbour-7\r", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_TRUE(Holds(Sent(), "\r\nPassword: *****\r\n Sorry, that password is not correct.\r\n"
                            "\r\nPassword: *********\r\n"));
  EXPECT_TRUE(Holds(Sent(), "Welcome to the TALVO"));
  EXPECT_FALSE(Holds(Read("TALVO.LOG"), "password"));
}

TEST_F(PasswordTest, ThreeWrongTriesEndTheCallAndAreLoggedWithoutTheText) {
  Caller({"guess1\r", "HARBOUR\r", "harbour-77\r", "E"});
  EXPECT_EQ(Remote(), 1);
  EXPECT_FALSE(Holds(Sent(), "Welcome"));
  const std::string log = Read("TALVO.LOG");
  EXPECT_TRUE(Holds(log, "* Remote caller refused: wrong password given three times"));
  for (const char* typed : {"guess1", "HARBOUR\r", "harbour-77", "GUESS1"}) {
    EXPECT_FALSE(Holds(log, typed));
    EXPECT_FALSE(Holds(Sent(), typed));
    EXPECT_FALSE(Holds(Shown(), typed));
  }
  EXPECT_FALSE(line.IsOpen());
}

TEST_F(PasswordTest, LocalModeNeverAsks) {
  fake.console.PushKeys("Q");
  EXPECT_EQ(Local(), 0);
  EXPECT_FALSE(Holds(Shown(), "Password"));
}

}  // namespace
}  // namespace talvo::remote
