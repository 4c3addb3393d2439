#include "extended/alarm.h"

namespace talvo::extended {

namespace {

void Tone(Console& console, int hertz, int milliseconds) {
  console.StartTone(hertz);
  console.Delay(milliseconds);
}

void Silence(Console& console, int milliseconds) {
  console.StopTone();
  console.Delay(milliseconds);
}

void PlayAlarmRound(Console& console) {
  Tone(console, 750, 450);
  Silence(console, 30);
  Tone(console, 500, 450);
  Silence(console, 30);
  Tone(console, 850, 100);
  for (int i = 0; i < 3; ++i) {
    Tone(console, 1000, 200);
    Silence(console, 100);
  }
  console.Delay(300);
}

}  // namespace

void SoundAlarm(Host& host, const ConfigSettings& config) {
  if (!config.Bell) return;
  Console& console = host.console;
  const int hour = host.clock.Now().hour;
  if (hour >= config.BellOn && hour <= config.BellOff)
    console.WriteLine("Press any key to defeat alarm!");
  console.Flush();
  for (int round = 0; round < AlarmRounds; ++round) {
    PlayAlarmRound(console);
    // The key that ends the alarm stays for whoever reads next.
    if (console.KeyPressed()) break;
  }
  console.StopTone();
}

}  // namespace talvo::extended
