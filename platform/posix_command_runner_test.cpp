#include "platform/posix_command_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/posix_file_system.h"
#include "platform/testing/fake_environment.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::ReadFile;
using test::WriteFile;

class CommandRunnerTest : public test::TempDirTest {
 protected:
  void WriteScript(const std::string& path, const std::string& body) {
    WriteFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
  }

  FakeEnvironment env_;
  PosixFileSystem fs_{env_};
  PosixCommandRunner runner_{env_, fs_};
};

TEST_F(CommandRunnerTest, ComspecGetsSlashCAndTheTextExactly) {
  // The stand-in interpreter writes each argument on a line of its own.
  WriteScript(temp_ / "comspec", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\nexit 3\n");
  env_.Set("COMSPEC", temp_ / "comspec");
  EXPECT_TRUE(runner_.UsesComspec());
  EXPECT_EQ(runner_.Run("PKZIP -m  C:\\OUT\\X.ZIP *.FLS;$(y)"), 3);
  EXPECT_EQ(ReadFile("args.txt"), "/C\nPKZIP -m  C:\\OUT\\X.ZIP *.FLS;$(y)\n");
  EXPECT_EQ(runner_.SplicePath("C:\\IN\\A B.PKT"), "C:\\IN\\A B.PKT");

  EXPECT_EQ(runner_.RunShell(), 3);
  EXPECT_EQ(ReadFile("args.txt"), "/C\nCOMMAND\n");
}

TEST_F(CommandRunnerTest, WithoutComspecTheShellRunsTheText) {
  env_.Set("COMSPEC", "");
  EXPECT_FALSE(runner_.UsesComspec());
  EXPECT_EQ(runner_.Run("echo hello > out.txt; exit 7"), 7);
  EXPECT_EQ(ReadFile("out.txt"), "hello\n");
  EXPECT_EQ(runner_.Run("kill -9 $$"), 128 + 9);
}

TEST_F(CommandRunnerTest, WithoutShellTheWordsRunAsTheyAre) {
  WriteScript(temp_ / "args",
              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n"
              "printf '%s' \"$FROM_MAIL\" > variable.txt\nexit 4\n");
  WriteFile("x", "must survive");
  env_.Set("COMSPEC", "");
  EXPECT_EQ(runner_.RunWithoutShell(temp_ / "args" + "  *  ?  ~ $HOME\t`id` x;rm", "FROM_MAIL=1"), 4);
  EXPECT_EQ(ReadFile("args.txt"), "*\n?\n~\n$HOME\n`id`\nx;rm\n");
  EXPECT_EQ(ReadFile("variable.txt"), "1");
  EXPECT_TRUE(test::FileExists("x"));
  EXPECT_EQ(runner_.RunWithoutShell("   ", "FROM_MAIL=1"), 0);
  EXPECT_EQ(runner_.RunWithoutShell("NO-SUCH-PROGRAM-HERE", "FROM_MAIL=1"), 127);

  // Under COMSPEC the text is passed as given, with the variable.
  WriteScript(temp_ / "comspec", "printf '%s|%s|%s' \"$1\" \"$2\" \"$FROM_MAIL\" > comspec.txt\n");
  env_.Set("COMSPEC", temp_ / "comspec");
  runner_.RunWithoutShell("TALVOU P 12/401 *", "FROM_MAIL=2");
  EXPECT_EQ(ReadFile("comspec.txt"), "/C|TALVOU P 12/401 *|2");
}

TEST_F(CommandRunnerTest, ChildrenStartInTheFileSystemsCurrentDirectory) {
  test::MakeDirectories("node/kivran");
  PosixFileSystem nodeFs{env_, temp_ / "node"};
  PosixCommandRunner nodeRunner{env_, nodeFs};
  ASSERT_TRUE(nodeFs.ChangeDirectory("KIVRAN"));
  EXPECT_EQ(nodeRunner.Run("pwd > where.txt"), 0);
  EXPECT_EQ(ReadFile("node/kivran/where.txt"), temp_.path() + "/node/kivran\n");
}

TEST_F(CommandRunnerTest, SplicedHostilePathStaysOneWord) {
  WriteFile("x", "must survive");
  test::MakeDirectories("in");
  const std::string hostile = "IN\\a b;rm x$(touch y)'q'";
  const std::string spliced = runner_.SplicePath(hostile);
  EXPECT_EQ(spliced, "'in/a b;rm x$(touch y)'\\''q'\\'''");
  runner_.Run("printf '%s\\n' " + spliced + " > out.txt");
  EXPECT_EQ(ReadFile("out.txt"), "in/a b;rm x$(touch y)'q'\n");
  EXPECT_TRUE(test::FileExists("x"));
  EXPECT_FALSE(test::FileExists("y"));
  // A name that starts with "-" is not taken for an option.
  EXPECT_EQ(runner_.SplicePath("-RF"), "'./-RF'");
}

TEST_F(CommandRunnerTest, ChildrenFindTheSuiteFirstOnPath) {
  runner_.Run("printf '%s' \"$PATH\" > path.txt");
  const std::string path = ReadFile("path.txt");
  EXPECT_EQ(path.substr(0, path.find(':')), ExecutableDirectory());
}

TEST_F(CommandRunnerTest, HooksRunAroundTheChild) {
  std::vector<std::string> events;
  SetChildProcessHooks([&] { events.push_back("before"); },
                       [&] { events.push_back("after"); });
  runner_.Run("test -f x || echo child > order.txt");
  SetChildProcessHooks(nullptr, nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(ReadFile("order.txt"), "child\n");
}

TEST_F(CommandRunnerTest, FindProgramSearchesHereThenBesideUsThenPath) {
  test::MakeDirectories("bin1");
  test::MakeDirectories("bin2");
  WriteScript("bin1/tstprog", "");
  WriteScript("bin2/TSTPACK", "");
  WriteScript("bin2/TSTPROG.EXE", "");
  WriteFile("bin2/NOTEXEC", "");
  env_.Set("PATH", temp_ / "bin1" + ":" + temp_ / "bin2");

  EXPECT_EQ(runner_.FindProgram("TSTPROG.EXE"), temp_ / "bin1/tstprog");
  EXPECT_EQ(runner_.FindProgram("TSTPROG"), temp_ / "bin1/tstprog");
  EXPECT_EQ(runner_.FindProgram("tstpack.com"), temp_ / "bin2/TSTPACK");
  EXPECT_EQ(runner_.FindProgram("TSTPACK.BAT"), "");
  EXPECT_EQ(runner_.FindProgram("NOTEXEC"), "");
  EXPECT_EQ(runner_.FindProgram("NOSUCH.EXE"), "");

  // The current directory comes first, as given or without ".EXE".
  WriteScript("TSTPROG.EXE", "");
  EXPECT_EQ(runner_.FindProgram("TSTPROG.EXE"), temp_ / "TSTPROG.EXE");
  // An explicit directory is searched alone.
  EXPECT_EQ(runner_.FindProgram("BIN2\\TSTPACK.EXE"), "bin2/TSTPACK");
}

TEST_F(CommandRunnerTest, FindProgramLooksBesideTheRunningExecutable) {
  env_.Set("PATH", "");
  const std::string self = ExecutableDirectory();
  ASSERT_FALSE(self.empty());
  // This test program itself lies there.
  char name[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", name, sizeof name - 1), 0);
  const std::string base = std::string(name).substr(self.size() + 1);
  EXPECT_EQ(runner_.FindProgram(base + ".EXE"), self + "/" + base);
}

TEST(ShellQuote, QuotesEveryByte) {
  EXPECT_EQ(ShellQuote(""), "''");
  EXPECT_EQ(ShellQuote("it's"), "'it'\\''s'");
  EXPECT_EQ(ShellQuote("a\nb"), "'a\nb'");
}

}  // namespace
}  // namespace talvo
