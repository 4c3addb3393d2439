#include "platform/clock.h"

#include <ctime>

namespace talvo {

namespace {

class SystemLocalClock : public Clock {
 public:
  LocalTime Now() override {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm parts{};
    ::localtime_r(&now.tv_sec, &parts);
    LocalTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.weekday = parts.tm_wday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec > 59 ? 59 : parts.tm_sec;  // a leap second shows as :59
    t.hundredths = static_cast<int>(now.tv_nsec / 10'000'000);
    return t;
  }
};

}  // namespace

Clock& SystemClock() {
  static SystemLocalClock clock;
  return clock;
}

}  // namespace talvo
