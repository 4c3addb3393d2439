// The mail cost summary (M): minutes and costs of the outbound calls that the
// mailer has logged in TALVO.LOG. The log is read line by line, so that a log
// of any size is summed in bounded memory.

#include "utils/cost_summary.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/text.h"
#include "core/text_search.h"
#include "utils/talvou_commands.h"

namespace talvo::utils {

namespace {

constexpr std::size_t LineLength = 128;  // a log line is read as a text of 128
constexpr std::size_t StampLength = 16;
// A time stamp needs at least 5 characters; empty and short lines (the
// separators that the utilities log) do not bound the period.
constexpr std::size_t ShortestStamp = 5;
constexpr std::string_view MinutesPhrase = "Time of call in minutes";
constexpr std::string_view CostPhrase = "Cost of this call";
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
  if (stamp.size() >= ShortestStamp) {
    if (totals.StartText.empty()) totals.StartText = stamp;
    // Nearly every line replaces the end stamp: copied into the room it has.
    totals.EndText.resize(stamp.size());
    stamp.copy(totals.EndText.data(), stamp.size());
  }
  // A line that ends before column 47 holds no value, whatever its phrase.
  if (line.size() <= FieldStart) return;
  if (Contains(line, MinutesPhrase)) totals.Minutes += ParseNumber(CallField(line));
  if (Contains(line, CostPhrase)) totals.Cost += ParseRealNumber(CallField(line));
}

namespace {

// The line of lines that begins at start, as it is read.
std::string_view LineAt(std::string_view lines, std::size_t start) {
  const std::string_view rest = lines.substr(start);
  return LineOfBytes(rest, rest.find('\n'), LineLength);
}

// Calls add with the field of each line that holds the phrase as it is read
// (within its first 128 bytes) and reaches column 47, in the order of the
// lines. Lines without the phrase are passed over by the search.
template <typename Add>
void EachCallField(std::string_view lines, const TextSearch& search, std::size_t phraseLength,
                   Add add) {
  std::size_t from = 0;
  while (from < lines.size()) {
    const std::size_t found = search.FindIn(lines.substr(from));
    if (found == std::string_view::npos) return;
    const std::size_t at = from + found;
    const std::size_t lf = lines.find('\n', at);
    // After the LF before the find (rfind's npos + 1 is 0: the first line).
    const std::size_t lineStart = at == 0 ? 0 : lines.rfind('\n', at - 1) + 1;
    const std::string_view line = LineOfBytes(lines.substr(lineStart), lf - lineStart, LineLength);
    // The first find in a line is its first place: beyond the cut, the line
    // does not hold the phrase.
    if (at - lineStart + phraseLength <= line.size() && line.size() > FieldStart)
      add(CallField(line));
    from = lf + 1;
  }
}

}  // namespace

void AddLogLines(CostTotals& totals, std::string_view lines) {
  static const TextSearch minutes(MinutesPhrase);
  static const TextSearch cost(CostPhrase);
  if (lines.empty()) return;
  // The period: the first and the last line with a stamp of 5 characters.
  if (totals.StartText.empty()) {
    for (std::size_t start = 0; start < lines.size(); start = lines.find('\n', start) + 1) {
      const std::string_view line = LineAt(lines, start);
      if (line.size() >= ShortestStamp) {
        totals.StartText = line.substr(0, StampLength);
        break;
      }
    }
  }
  for (std::size_t end = lines.size() - 1;;) {  // end: the LF of a line
    const std::size_t start = end == 0 ? 0 : lines.rfind('\n', end - 1) + 1;
    const std::string_view line = LineAt(lines, start);
    if (line.size() >= ShortestStamp) {
      totals.EndText = line.substr(0, StampLength);
      break;
    }
    if (start == 0) break;
    end = start - 1;
  }
  EachCallField(lines, minutes, MinutesPhrase.size(),
                [&](std::string_view field) { totals.Minutes += ParseNumber(field); });
  EachCallField(lines, cost, CostPhrase.size(),
                [&](std::string_view field) { totals.Cost += ParseRealNumber(field); });
}

void AddLog(CostTotals& totals, TextReader& log) {
  std::string_view line;
  std::string storage;
  for (;;) {
    // The whole lines the reader holds are added at once; where it holds
    // none (a long line, the file's last bytes), one line is read.
    const std::string_view lines = log.LinesAhead();
    if (!lines.empty()) {
      AddLogLines(totals, lines);
      log.TakeAhead(lines.size());
      continue;
    }
    if (!log.ReadLineView(line, storage, LineLength)) return;
    AddLogLine(totals, line);
  }
}

void MailCostSummary(UtilityRun& run) {
  auto log = run.host.fs.OpenText("TALVO.LOG");
  if (!log) return;
  run.Line("Mail Cost Summary");
  run.Line();
  CostTotals totals;
  AddLog(totals, *log);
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
