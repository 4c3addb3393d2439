#include "platform/testing/fake_host.h"

#include "platform/exit.h"

namespace talvo {

int ExitCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}

LocalTime FakeHostStartTime() {
  LocalTime t;
  t.year = 1991;
  t.month = 3;
  t.day = 5;
  t.weekday = 2;
  t.hour = 9;
  t.minute = 7;
  t.second = 44;
  return t;
}

}  // namespace talvo
