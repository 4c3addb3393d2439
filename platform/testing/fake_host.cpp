#include "platform/testing/fake_host.h"

namespace talvo {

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
