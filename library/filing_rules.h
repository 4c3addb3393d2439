#pragma once
// Choosing the library file for a message: the message's Date:, From: and
// Subj: lines, upper-cased, are searched for each rule's match text.

#include <cstddef>
#include <string>
#include <vector>

#include "library/control_file.h"
#include "platform/file_system.h"

namespace talvo::library {

constexpr std::size_t CollectedHeaderCount = 5;

// Upper-cased copies of the first lines of a message that begin with "DATE:",
// "SUBJ:" or "FROM:" in any case; at most CollectedHeaderCount of them. The
// recipient line is not among them.
using CollectedHeaders = std::vector<std::string>;

CollectedHeaders CollectHeaders(TextReader& message);

// The first rule, in file order, whose match text occurs in one of the
// header lines; nullptr when none does.
const FilingRule* FindMatchingRule(const std::vector<FilingRule>& rules,
                                   const CollectedHeaders& headers);

}  // namespace talvo::library
