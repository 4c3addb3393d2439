// The special alarm's tone pattern, its end by a key and the bell settings.
#include "extended/alarm.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_host.h"

namespace talvo::extended {
namespace {

ConfigSettings Bell(int on, int off) {
  ConfigSettings c;
  c.Bell = true;
  c.BellOn = on;
  c.BellOff = off;
  return c;
}

TEST(Alarm, PlaysTwentyRoundsOfThePattern) {
  FakeHost fake;
  SoundAlarm(fake.host(), Bell(0, 0));
  const std::vector<int> round{750, 500, 850, 1000, 1000, 1000};
  const std::vector<int> roundDelays{450, 30, 450, 30, 100, 200, 100, 200, 100, 200, 100, 300};
  ASSERT_EQ(fake.console.Tones().size(), 20 * round.size());
  ASSERT_EQ(fake.console.Delays().size(), 20 * roundDelays.size());
  for (std::size_t r = 0; r < 20; ++r) {
    EXPECT_TRUE(std::equal(round.begin(), round.end(), fake.console.Tones().begin() + r * 6));
    EXPECT_TRUE(std::equal(roundDelays.begin(), roundDelays.end(),
                           fake.console.Delays().begin() + r * 12));
  }
  // Each silence stops the tone, and the end silences it for good.
  EXPECT_EQ(fake.console.ToneStops(), 20 * 5 + 1);
  EXPECT_EQ(fake.console.Transcript(), "");  // 9 o'clock lies outside 0 to 0
}

TEST(Alarm, AKeyEndsItAfterTheRoundAndStaysUnread) {
  FakeHost fake;
  fake.console.PushTypedAhead("q");
  SoundAlarm(fake.host(), Bell(9, 17));
  EXPECT_EQ(fake.console.Tones().size(), 6u);
  EXPECT_EQ(fake.console.PendingKeys(), 1u);
  EXPECT_EQ(fake.console.Transcript(), "Press any key to defeat alarm!\r\n");
}

TEST(Alarm, ShowsTheDefeatTextOnlyWithinTheBellHours) {
  for (const auto& [on, off, shown] : {std::tuple{9, 9, true}, {0, 8, false}, {10, 23, false},
                                       {17, 8, false}}) {
    FakeHost fake;
    fake.console.PushTypedAhead("q");
    SoundAlarm(fake.host(), Bell(on, off));
    EXPECT_EQ(!fake.console.Transcript().empty(), shown) << on << "-" << off;
  }
}

TEST(Alarm, StaysSilentWithTheBellOff) {
  FakeHost fake;
  SoundAlarm(fake.host(), ConfigSettings{});
  EXPECT_TRUE(fake.console.Tones().empty());
  EXPECT_TRUE(fake.console.Transcript().empty());
}

}  // namespace
}  // namespace talvo::extended
