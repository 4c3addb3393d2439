#pragma once
// The special alarm: twenty rounds of a falling and rising tone pattern, which
// a pressed key cuts short. Only with the bell setting (BELL!) on.

#include "core/config.h"
#include "platform/host.h"

namespace talvo::extended {

constexpr int AlarmRounds = 20;

void SoundAlarm(Host& host, const ConfigSettings& config);

}  // namespace talvo::extended
