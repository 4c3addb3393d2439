#pragma once
// A temporary node for the tests of a program, which leaves the process as it
// is: no current directory is changed and no environment variable set (a
// test that does either fails). A directory stands for drive C: and holds the
// Kivran area C:\KIVRAN\ and the inbound area C:\INBOUND\. The host objects
// get the node's environment (TALVO_DRIVE_C, no COMSPEC) and a file system
// whose current directory is the Kivran area; programs run in-process on the
// virtual console with a fixed clock and a recording command runner, or
// built, as the node runs them.
//
// Program folders add a thin fixture of their own on top: their KIVRAN.CFG,
// their control files, and Run() through their program's entry.

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exit.h"
#include "platform/host.h"
#include "platform/posix_file_system.h"
#include "platform/testing/fake_host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/test_support.h"

namespace talvo::test {

class NodeTest : public ::testing::Test {
 private:
  TemporaryDirectory root_;  // made before the file system below
  ProcessUnchanged unchanged_;

 protected:
  NodeTest();

  // The areas as the node's programs name them.
  const std::string area = "C:\\KIVRAN\\";
  const std::string inboundArea = "C:\\INBOUND\\";

  // Host paths of the drive root and of names in the two areas.
  std::string Root(std::string_view name = "") const;
  std::string Kivran(std::string_view name = "") const;
  std::string Inbound(std::string_view name = "") const;

  // File helpers. A relative name is one in the Kivran area ("INBOUND/X.FLS"
  // in a directory of it); an absolute host path is taken as it is.
  std::string PathOf(std::string_view name) const;
  void WriteFile(const std::string& name, std::string_view bytes) const;
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) const;
  std::string ReadFile(const std::string& name) const;
  bool FileExists(const std::string& name) const;
  void MakeDirectories(const std::string& name) const;
  std::vector<std::string> ListDirectory(const std::string& name = "") const;
  int FileModeBits(const std::string& name) const;
  void SetModeBits(const std::string& name, int bits) const;
  // True when the file was there and is gone.
  bool RemoveFile(const std::string& name) const;
  void MakeExecutable(const std::string& name) const;
  // Removes everything in the Kivran area, for a fresh start within a test.
  void ClearKivranArea() const;

  // KIVRAN.CFG as TALVOSET writes it: each line scrambled.
  void WriteConfig(const std::vector<std::string>& plainLines) const;
  // KIVRAN.CFG of node 12/345 "Harbour Point" with both areas.
  void WriteNodeConfig() const;

  // Expects the text at row and column of the screen, each character in the
  // foreground colour.
  static void ExpectCells(const VirtualConsole& screen, int row, int column,
                          const std::string& text, int foreground);

  // What a run showed after its banner, without a closing "Done." and empty
  // line (TALVORTE, TALVOCON).
  static std::string Progress(const std::string& screen, std::string_view banner);

  // Runs a program's entry on the node's host (or another, such as faultyHost)
  // through RunProgram; its exit code.
  int RunEntry(ProgramEntry entry, const std::vector<std::string>& args);
  int RunEntryOn(Host& on, ProgramEntry entry, const std::vector<std::string>& args);

  // Something to do the next time the program wants a key and none is
  // queued: look at the screen, queue the keys that answer it.
  void WhenAsked(std::function<void()> answer);
  // True while answers given to WhenAsked wait for their question.
  bool AnswersLeft() const { return !answers_.empty(); }

  // How a built program is run on this node: in the Kivran area, drive C:
  // mapped, COMSPEC unset (commands through /bin/sh).
  RunOptions NodeOptions() const;

  // No child program runs while the node lock is held.
  void TearDown() override { EXPECT_EQ(fake.commands.runsUnderNodeLock(), 0); }

  FakeHost fake;
  VirtualConsole& console = fake.console;
  PosixFileSystem nodeFs;  // its current directory is the Kivran area
  Host host = fake.HostOn(nodeFs);
  // The same node on a file system that fails as a test sets it up.
  FaultyFileSystem faultyFs{nodeFs};
  Host faultyHost = fake.HostOn(faultyFs);

 private:
  std::deque<std::function<void()>> answers_;
};

}  // namespace talvo::test
