#pragma once
// The screens of TALVOMDM: banner, menu of the fifty entries, the question.

#include "modem/modem_table.h"
#include "platform/console.h"

namespace talvo::modem {

// The banner on a cleared screen.
void ShowModemBanner(Console& console);
// Three entries to a row, then one empty line.
void ShowModemMenu(Console& console, const ModemTable& table);
// The three lines of the question and the selection prompt; the cursor is
// left where the answer goes.
void ShowSelectionQuestion(Console& console);

}  // namespace talvo::modem
