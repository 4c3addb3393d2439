#pragma once
// The utilities of TALVOU, each run by the dispatcher (dispatcher.cpp).

#include "utils/talvou.h"

namespace talvo::utils {

// B, D, F, E (console_commands.cpp).
void RingBell(UtilityRun& run);
void SoundBell(UtilityRun& run);
void WaitNextSecond(UtilityRun& run);
void DelayCountdown(UtilityRun& run);
void ShowFiles(UtilityRun& run);
void DeletePolls(UtilityRun& run);

// P and G (polls.cpp); the "?" address opens the node-index search.
void CreatePoll(UtilityRun& run, bool withFileRequest);
void SearchIndexForUser(UtilityRun& run);

// R (robot_message.cpp).
void CreateRobotMessage(UtilityRun& run);

// S (system_check.cpp) and M (cost_summary.cpp).
void SystemCheck(UtilityRun& run);
void MailCostSummary(UtilityRun& run);

// "-" and "+" (hold_release.cpp).
void UnsendMail(UtilityRun& run);
void ResendMail(UtilityRun& run);

// A (append_message.cpp) and U (unappend.cpp).
void AppendToMessage(UtilityRun& run);
void UnappendMessages(UtilityRun& run, std::string_view fileName);

}  // namespace talvo::utils
