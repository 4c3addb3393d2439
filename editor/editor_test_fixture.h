#pragma once
// The editor run on the virtual console in the Kivran area of a node: keys
// are queued beforehand, and steps run when the queued keys are used up (to
// look at the screen mid-way and queue the next keys).

#include <functional>
#include <string>
#include <vector>

#include "editor/program.h"
#include "tests/support/node_fixture.h"

namespace talvo::editor::test {

class EditorTest : public talvo::test::NodeTest {
 protected:
  using Step = std::function<void(VirtualConsole&)>;

  // Runs once the keys queued so far are used up.
  void Then(Step step) {
    WhenAsked([this, step = std::move(step)] { step(h_.console); });
  }

  // Runs the editor; its exit code (1 when the keys ran out).
  int RunEditor(const std::vector<std::string>& args) {
    int code = -1;
    const int ended = ExitCodeOf([&] { code = editor::Run(host, args); });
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

  FakeHost& h_ = fake;
};

}  // namespace talvo::editor::test
