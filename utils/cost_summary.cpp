// The mail cost summary (M): minutes and costs of the outbound calls that the
// mailer has logged in TALVO.LOG. The log is read line by line, so that a log
// of any size is summed in bounded memory.

#include "utils/cost_summary.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/text.h"
#include "utils/talvou_commands.h"

namespace talvo::utils {

namespace {

constexpr std::size_t StampLength = 16;
constexpr std::size_t FieldStart = 46;  // column 47
constexpr std::size_t FieldLength = 5;  // columns 47 to 51

// 1, 1/10, 1/10/10, ...: the scales of the digits after a decimal point, each
// divided from the one before as the sum has always been made.
constexpr std::array<double, 24> DecimalScales = [] {
  std::array<double, 24> scales{};
  scales[0] = 1;
  for (std::size_t i = 1; i < scales.size(); ++i) scales[i] = scales[i - 1] / 10;
  return scales;
}();

std::string Fixed2(double value, int width) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.2f", width, value);
  return text;
}

std::string_view CallField(std::string_view line) {
  return line.size() > FieldStart ? line.substr(FieldStart, FieldLength) : std::string_view();
}

}  // namespace

double ParseRealNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return 0;
  const std::size_t plainEnd = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return 0;
  }
  if (i != text.size()) return 0;
  if (plainEnd == text.size()) {
    // The usual field, such as " 1.25": summed without the C library, which
    // a log of millions of lines would feel.
    double whole = 0, fraction = 0, scale = 1;
    std::size_t places = 0;  // digits after the point so far
    bool afterPoint = false;
    std::size_t k = start;
    const bool negative = text[k] == '-';
    if (text[k] == '+' || text[k] == '-') ++k;
    for (; k < plainEnd; ++k) {
      if (text[k] == '.') {
        afterPoint = true;
      } else if (afterPoint) {
        ++places;
        scale = places < DecimalScales.size() ? DecimalScales[places] : scale / 10;
        fraction += (text[k] - '0') * scale;
      } else {
        whole = whole * 10 + (text[k] - '0');
      }
    }
    return negative ? -(whole + fraction) : whole + fraction;
  }
  char buffer[64];
  const std::string_view number = text.substr(start, sizeof buffer - 1);
  number.copy(buffer, number.size());
  buffer[number.size()] = '\0';
  return std::strtod(buffer, nullptr);
}

void AddLogLine(CostTotals& totals, std::string_view line) {
  const std::string_view stamp = line.substr(0, StampLength);
  // A time stamp needs at least 5 characters; empty and short lines (the
  // separators that the utilities log) do not bound the period.
  if (stamp.size() >= 5) {
    if (totals.StartText.empty()) totals.StartText = stamp;
    // Nearly every line replaces the end stamp: copied into the room it has.
    totals.EndText.resize(stamp.size());
    stamp.copy(totals.EndText.data(), stamp.size());
  }
  // A line that ends before column 47 holds no value, whatever its phrase.
  if (line.size() <= FieldStart) return;
  if (Contains(line, "Time of call in minutes")) totals.Minutes += ParseNumber(CallField(line));
  if (Contains(line, "Cost of this call")) totals.Cost += ParseRealNumber(CallField(line));
}

void MailCostSummary(UtilityRun& run) {
  auto log = run.host.fs.OpenText("TALVO.LOG");
  if (!log) return;
  run.Line("Mail Cost Summary");
  run.Line();
  CostTotals totals;
  std::string_view line;
  std::string storage;
  while (log->ReadLineView(line, storage, 128)) AddLogLine(totals, line);
  run.Line();
  run.Line("Log entries begin at .............. " + totals.StartText);
  run.Line("Log entries end at ................ " + totals.EndText);
  run.Line();
  run.Line("Total minutes for outbound calls .. " + RightAligned(totals.Minutes, 5));
  run.Line("Total cost of all outbound calls .. " + Fixed2(totals.Cost, 5));
  if (totals.Minutes > 0)
    run.Line("Average call cost per minute ...... " +
             Fixed2(totals.Cost / static_cast<double>(totals.Minutes), 5));
}

}  // namespace talvo::utils
