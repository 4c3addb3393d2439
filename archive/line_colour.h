#pragma once
// The colour in which the reader shows a line of an archived message.

#include <string_view>

namespace talvo::archive {

// 3 for text; 2 for a quoted line (">" first); 14 for the address and header
// lines ("FLASH MESSAGE" anywhere, or "To  :", "From: ", "Date: ", "Subj: "
// first); 7 for the trailer and tag lines ("--*" first, or "*" as the third
// character). A later rule wins over an earlier one.
int ArchiveLineColour(std::string_view line);

}  // namespace talvo::archive
