#pragma once
// A node for the tests of TALVORTE and TALVOCON: a temporary directory that
// stands for drive C:, with the Kivran area C:\KIVRAN\ (the current directory,
// holding KIVRAN.CFG) and the inbound area C:\INBOUND\ of node 12/345.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/test_support.h"

namespace talvo::test {

class KivranAreaTest : public TempDirTest {
 protected:
  void SetUp() override {
    MakeDirectories(Kivran(""));
    MakeDirectories(Inbound(""));
    ::setenv("TALVO_DRIVE_C", temp_.path().c_str(), 1);
    ASSERT_EQ(::chdir(Kivran("").c_str()), 0);
    WriteFile("KIVRAN.CFG", CrLfLines({"SYSTEM Harbour Point", "NET 12", "NODE 345",
                                       "FLASHAREA C:\\KIVRAN\\", "INBOUND C:\\INBOUND\\"}));
  }

  // Host paths of files in the two areas.
  std::string Kivran(std::string_view name) const { return temp_ / ("KIVRAN/" + std::string(name)); }
  std::string Inbound(std::string_view name) const {
    return temp_ / ("INBOUND/" + std::string(name));
  }

  // What a run showed after its banner, without the closing "Done." and
  // empty line.
  static std::string Progress(const std::string& screen, std::string_view banner) {
    EXPECT_EQ(screen.substr(0, banner.size()), banner) << screen;
    std::string middle = screen.substr(std::min(screen.size(), banner.size()));
    if (middle.ends_with("Done.\r\n\r\n")) middle.resize(middle.size() - 9);
    return middle;
  }

  // How the built programs are run on this node.
  RunOptions NodeOptions() const {
    RunOptions options;
    options.workingDirectory = Kivran("");
    options.setEnvironment["TALVO_DRIVE_C"] = temp_.path();
    options.unsetEnvironment.push_back("COMSPEC");
    return options;
  }
};

}  // namespace talvo::test
