#pragma once
// Listing one more file in a node's flow file, as routed and conference mail
// is listed for the mailer.

#include <memory>
#include <string_view>

#include "platform/host.h"

namespace talvo {

// Adds the path as the last line of the flow file, or makes the file with that
// line alone. The file is rewritten through a replacement: its lines stay
// whole, a last line without its line end is not joined to the new one, and a
// failure leaves the file as it was. False when the line could not be added.
bool AddFlowLine(Host& host, std::string_view flowFile, std::string_view path);

// A new version of the flow file that already holds its present lines, for a
// writer that lists more files: the files it lists (held mail, attachments
// still to go) stay listed. nullptr when the flow file is there but cannot be
// read, or cannot be replaced. The caller holds the node lock from here until
// the replacement is committed (core/node_lock_guard.h).
std::unique_ptr<FileReplacement> ContinueFlowFile(Host& host, std::string_view flowFile);

}  // namespace talvo
