#pragma once
// Library mode: the node's library messages one after another from where
// the last reader stopped, each marked as read when shown, with the
// commands D)elete, F)orward, R)eply, S)ave, T)OC, #) jump, E)nter and Q)uit;
// and the table of contents, from the main menu too.

#include "remote/message_entry.h"
#include "remote/session.h"

namespace talvo::remote {

// The L of the main menu. Leaves LastKey as the caller's last key, so that
// "E" leads into message entry.
void LibraryMode(Session& s, MessageEntry& entry);

// Shows KIVRAN.TOC a page at a time; true when the caller stopped it with N.
bool ShowToc(Session& s);

}  // namespace talvo::remote
