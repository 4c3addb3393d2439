#pragma once
// REMOTEPASS: a remote caller must know it before the main menu when it is
// set. The local console never asks.

#include "remote/session.h"

namespace talvo::remote {

// Asks "Password: " up to three times, showing "*" for each character typed;
// the typed text, upper-cased, must equal the stored value. After the third
// wrong answer a log line names the failure (never the text typed) and the
// call ends with ExitProgram (1).
void AskRemotePassword(Session& session);

// Compares the whole texts without stopping at the first difference.
bool SamePassword(std::string_view typed, std::string_view stored);

}  // namespace talvo::remote
