#pragma once
// Attachments and the file list, asked for after an address: files to send
// with the message, each listed in the node's flow file and named in the
// message by an "    Attached: " line.

#include <string>
#include <vector>

#include "remote/session.h"

namespace talvo::remote {

struct Attachments {
  std::vector<std::string> FlowLines;     // the paths to add to the flow file
  std::vector<std::string> MessageLines;  // "    Attached: " lines, and the limit's line
};

// Asks for files until an empty answer. Wildcard names add every non-empty
// file they match; at the 50th match (counted from 1) attaching ends with
// "    Maximum Files Attached Exceeded".
Attachments AttachFiles(Session& s);

// Lists the files matching a pattern, 20 columns each, four to a line.
void ListFiles(Session& s);

}  // namespace talvo::remote
