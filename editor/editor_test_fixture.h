#pragma once
// The editor run on the virtual console in a temporary directory: keys are
// queued beforehand, and steps run when the queued keys are used up (to look
// at the screen mid-way and queue the next keys).

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/program.h"
#include "platform/testing/fake_host.h"
#include "tests/support/test_support.h"

namespace talvo::editor::test {

class EditorTest : public talvo::test::TempDirTest {
 protected:
  using Step = std::function<void(VirtualConsole&)>;

  void SetUp() override {
    h_.console.WhenKeysRunOut([this](VirtualConsole& console) {
      if (steps_.empty()) return;
      const Step step = steps_.front();
      steps_.pop_front();
      step(console);
    });
  }

  // Runs once the keys queued so far are used up.
  void Then(Step step) { steps_.push_back(std::move(step)); }

  // Runs the editor; its exit code (1 when the keys ran out).
  int RunEditor(const std::vector<std::string>& args) {
    int code = -1;
    const int ended = ExitCodeOf([&] { code = editor::Run(h_.host(), args); });
    return ended == -1 ? code : ended;
  }

  VirtualConsole& console() { return h_.console; }
  void Keys(std::string_view text) { h_.console.PushKeys(text); }
  void Key(int code) { h_.console.PushKey(code); }
  void Extended(int scanCode) { h_.console.PushExtended(scanCode); }
  void Quit() {
    Extended(key::AltQ);
    Keys("N");
  }
  // Alt-Q, Y and, unless plain, N to the structure question.
  void Save(bool plain = false) {
    Extended(key::AltQ);
    Keys(plain ? "Y" : "YN");
  }

  FakeHost h_;
  std::deque<Step> steps_;
};

}  // namespace talvo::editor::test
