#pragma once
// TALVOMDM: the sysop picks a modem from the table; its initialisation string
// goes into KIVRAN.RAW and TALVOSET makes KIVRAN.CFG anew.

#include <string_view>

#include "platform/host.h"

namespace talvo::modem {

// The selection an answer gives: -1 for an empty answer, 0 for text that is
// not a number, the number otherwise (a number too large for 16 bits stays
// out of range, so it is asked again rather than taken as 0).
int SelectionOfAnswer(std::string_view answer);
// -1 and 0 to 50.
bool IsValidSelection(int selection);

}  // namespace talvo::modem
