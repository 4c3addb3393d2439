#pragma once
// The host's local clock (TZ); tests replace it with a fixed or stepped clock.

namespace talvo {

struct LocalTime {
  int year = 1991;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int weekday = 0; // 0 Sunday .. 6 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
};

Clock& SystemClock();

// A clock that always shows the time it was set to; Advance moves it on.
class FixedClock : public Clock {
 public:
  explicit FixedClock(const LocalTime& t) : now_(t) {}
  LocalTime Now() override { return now_; }
  void Set(const LocalTime& t) { now_ = t; }

 private:
  LocalTime now_;
};

}  // namespace talvo
