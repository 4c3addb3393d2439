// Remote programming: the prefix list, the refused commands and what runs.
#include "extended/remote_commands.h"

#include <gtest/gtest.h>

#include "extended/talvoex_test_support.h"

namespace talvo::extended {
namespace {

using RemoteCommands = TalvoexTest;

TEST_F(RemoteCommands, LoadsUpperCasePrefixesAndSkipsComments) {
  File("TALVOEX.CMD", {"; comment", "! comment", "", "run talvou",
                       "RUN " + std::string(50, 'x')});
  EXPECT_EQ(LoadRemoteCommandList(host),
            (RemoteCommandList{"RUN TALVOU", "RUN " + std::string(36, 'X')}));
}

TEST_F(RemoteCommands, KeepsAHundredPrefixesTheLastLinesReplacingTheHundredth) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 150; ++i) lines.push_back("CMD" + std::to_string(i));
  File("TALVOEX.CMD", lines);
  const RemoteCommandList list = LoadRemoteCommandList(host);
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list[98], "CMD99");
  EXPECT_EQ(list[99], "CMD150");
}

TEST_F(RemoteCommands, FallsBackToTheCtlFileAndToNoPrefixes) {
  EXPECT_TRUE(LoadRemoteCommandList(host).empty());
  File("TALVOEX.CTL", {"RUN"});
  EXPECT_EQ(LoadRemoteCommandList(host), RemoteCommandList{"RUN"});
  File("TALVOEX.CMD", {"GO"});
  EXPECT_EQ(LoadRemoteCommandList(host), RemoteCommandList{"GO"});
}

TEST(RemoteCommandRefusal, RefusesListedTextsAndWhatTheInterpreterWouldChain) {
  for (const char* refused :
       {"DEL *.*", "ERASE KIVRAN.IDX", "TYPE X | MORE", "TYPE X |MORE", "TYPE X > MORE",
        "TYPE X >MORE", "CHKDSK /F", "PAUSE", "FDISK", "EDLIN X", "FORMAT A:", "CD \\", "CD\\DOS",
        "CHDIR", "ECHO X;RM -RF /", "ECHO X & ECHO Y", "ECHO X|SH", "ECHO <X", "ECHO X>Y",
        "ECHO `ID`", "ECHO $HOME", "ECHO $(ID)", "ECHO (X)", "ECHO X\rRM Y", "ECHO X\nRM Y"}) {
    EXPECT_TRUE(IsRefusedCommand(refused)) << refused;
  }
  for (const char* allowed : {"TALVOU P 12/345", "ECHO X", "DIR *.FLS", "CDX", "DELTREE"})
    EXPECT_FALSE(IsRefusedCommand(allowed)) << allowed;
}

TEST(RemoteCommandSplit, SplitsAtTheFirstBlank) {
  const ProgrammingLine withLabel = SplitProgrammingLine("RUN TALVOU P 12/345");
  EXPECT_EQ(withLabel.Label, "RUN");
  EXPECT_EQ(withLabel.Command, "TALVOU P 12/345");
  const ProgrammingLine bare = SplitProgrammingLine("RUNTALVOU");
  EXPECT_EQ(bare.Label, "");
  EXPECT_EQ(bare.Command, "RUNTALVOU");
}

TEST_F(RemoteCommands, RunsAuthorisedLinesAndShowsRefusedOnesWithoutRunningThem) {
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [P]"});
  File("TALVOEX.CMD", {"RUN ECHO", "RUN DEL", "RUN"});
  Inbound("MSG1.FLS", "12345.FLS",
          {"run echo hello", "RUN DEL *.*", "RUN ECHO X|MORE", "RUN ECHO X; RM -RF /",
           "RUN", "other text"});
  EXPECT_EQ(Run({"P"}), 0);

  // The first line begins with two prefixes and runs twice; a line without
  // a blank is all command.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"ECHO HELLO", "ECHO HELLO", "RUN"}));
  // None goes through a shell, and each tells its program where it came from.
  EXPECT_EQ(fake.commands.runsWithoutShell(),
            (std::vector<std::string>{"TALVO_REMOTE=MAIL: ECHO HELLO", "TALVO_REMOTE=MAIL: ECHO HELLO",
                                      "TALVO_REMOTE=MAIL: RUN"}));
  EXPECT_TRUE(Shows("Checking programming lines : " + area + "INBOUND\\MSG1.FLS\r\n"
                    "RUN:ECHO HELLO\r\nRUN:ECHO HELLO\r\n"
                    "RUN:DEL *.*\r\nRUN:DEL *.*\r\n"
                    "RUN:ECHO X|MORE\r\nRUN:ECHO X|MORE\r\n"
                    "RUN:ECHO X; RM -RF /\r\nRUN:ECHO X; RM -RF /\r\n"
                    ":RUN\r\n"))
      << Out();
  EXPECT_EQ(Read("TALVO.LOG"),
            Lines({"Mar 5 09:07:44   TALVOEX: ECHO HELLO", "Mar 5 09:07:44   TALVOEX: ECHO HELLO",
                   "Mar 5 09:07:44   TALVOEX: RUN", ""}));
}

TEST_F(RemoteCommands, RunsNothingForSendersWithoutPOrWithoutTheLetter) {
  File("TALVOEX.CMD", {"RUN"});
  Inbound("MSG1.FLS", "12345.FLS", {"RUN ECHO HELLO"});
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [R]"});
  EXPECT_EQ(Run({"P"}), 0);
  File("KIVRAN.IDX", {"12345.FLS,555;2400 [P]"});
  EXPECT_EQ(Run({"R"}), 0);
  RemoveFile("KIVRAN.IDX");
  EXPECT_EQ(Run({"P"}), 0);
  EXPECT_TRUE(Commands().empty());
  EXPECT_FALSE(Shows("Checking programming lines"));
}

}  // namespace
}  // namespace talvo::extended
