#pragma once
// The mailer's status files TALVO.CUR and TALVO.SCD, which the suite only reads.

#include <array>
#include <string>

#include "platform/host.h"

namespace talvo {

struct MailerStatus {
  long CallsIn = 0;
  long CallsOut = 0;
  std::string LastOut;   // 62
  std::string LastIn;    // 62
  std::string MailInfo;  // 62
  std::string StatusFlag;
};

// False when TALVO.CUR cannot be opened; missing lines stay empty.
bool ReadMailerStatus(Host& host, MailerStatus& status, std::string_view path = "TALVO.CUR");

// The 20 lines of TALVO.SCD (at most 12 characters each); false when missing.
bool ReadMailerSchedule(Host& host, std::array<std::string, 20>& lines,
                        std::string_view path = "TALVO.SCD");

}  // namespace talvo
