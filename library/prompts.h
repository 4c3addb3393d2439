#pragma once
// TALVOLIB's one-key question in red, which clears its line again.

#include <string_view>

#include "platform/console.h"

namespace talvo::library {

// A one-key question in colour 12 ("-- MORE (Y/n) --"): keys typed ahead are
// thrown away first, and the line is cleared again after the answer. Returns
// the key as ReadAnswerKey does.
int AskInRed(Console& console, std::string_view question);

}  // namespace talvo::library
