#pragma once
// Mass mailing: the message to every node of a list file (*.MAS), each
// member's copy labelled with the list and its conference tags.

#include "remote/message_entry.h"
#include "remote/session.h"

namespace talvo::remote {

// Asks for the list, then writes the message to each member. There is no
// index check, no hold, no attachment and no question about existing files.
void MassMail(Session& s, const MessageInProgress& m);

}  // namespace talvo::remote
