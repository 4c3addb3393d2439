#pragma once
// The sums of the mail cost summary, kept apart from the screen so that they
// can be tested line by line.

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace talvo::utils {

struct CostTotals {
  long Minutes = 0;       // whole minutes of all outbound calls
  double Cost = 0;        // total cost of all outbound calls
  std::string StartText;  // time stamp of the first log line
  std::string EndText;    // time stamp of the last log line
};

// Adds one TALVO.LOG line: its time stamp, and the minutes or the cost in
// columns 47 to 51 of the mailer's call lines.
void AddLogLine(CostTotals& totals, std::string_view line);

// Adds whole lines of bytes (each ending with its LF, read as texts of 128)
// as AddLogLine would add each, in one search per phrase over all of them.
void AddLogLines(CostTotals& totals, std::string_view lines);

// Adds every line of a log, read as texts of 128.
void AddLog(CostTotals& totals, TextReader& log);

// A real number read from text: leading blanks skipped, then an optional sign,
// digits with an optional decimal point and exponent; anything else gives 0.
double ParseRealNumber(std::string_view text);

}  // namespace talvo::utils
