#include "platform/exit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace talvo {
namespace {

TEST(RunProgram, GivesTheBodysResultOrTheEndProgramCode) {
  EXPECT_EQ(RunProgram([] { return 0; }), 0);
  EXPECT_EQ(RunProgram([]() -> int { EndProgram(5); }), 5);
  // EndProgram unwinds: what the body holds is released on the way out.
  struct Releases {
    bool& released;
    ~Releases() { released = true; }
  };
  bool released = false;
  EXPECT_EQ(RunProgram([&]() -> int {
              Releases held{released};
              EndProgram(1);
            }),
            1);
  EXPECT_TRUE(released);
}

TEST(RunProgram, AnyOtherExceptionIsReportedWithCodeOne) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram([]() -> int { throw std::runtime_error("disk on fire"); }), 1);
  EXPECT_EQ(RunProgram([]() -> int { throw 42; }), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("disk on fire"), std::string::npos) << err;
}

TEST(RunProgram, EndActionsRunOnEveryWayOutLatestFirst) {
  std::vector<std::string> done;
  auto body = [&](int how) {
    return RunProgram([&, how]() -> int {
      AtProgramEnd([&] { done.push_back("first"); });
      AtProgramEnd([&] { done.push_back("second"); });
      if (how == 1) EndProgram(2);
      if (how == 2) throw std::runtime_error("x");
      return 0;
    });
  };
  ::testing::internal::CaptureStderr();
  for (int how = 0; how < 3; ++how) {
    done.clear();
    body(how);
    EXPECT_EQ(done, (std::vector<std::string>{"second", "first"})) << "way out " << how;
  }
  ::testing::internal::GetCapturedStderr();
  done.clear();
  RunProgram([] { return 0; });
  EXPECT_TRUE(done.empty()) << "actions run once";
}

}  // namespace
}  // namespace talvo
