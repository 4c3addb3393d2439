#pragma once
// The welcome screen and the main menu: E)nter Message, L)ibrary Mode,
// T)able of Contents, Q)uit.

#include "remote/message_entry.h"
#include "remote/session.h"

namespace talvo::remote {

// Shows the menu until the caller quits, then ends the program (exit code 0).
[[noreturn]] void MainMenu(Session& session, MessageEntry& entry);

}  // namespace talvo::remote
