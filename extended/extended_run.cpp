#include "extended/extended_run.h"

namespace talvo::extended {

ServiceLetters ParseServiceLetters(std::string_view firstArgument) {
  ServiceLetters letters;
  for (char c : firstArgument) {
    if (c == 'A' || c == 'a') letters.Alarm = true;
    if (c == 'R' || c == 'r') letters.Receipts = true;
    if (c == 'P' || c == 'p') letters.Programming = true;
  }
  return letters;
}

void ExtendedRun::LogBreak() {
  // A terse log keeps only the important lines, so it has no empty ones.
  if (!core.LogOpen || core.Config.TerseLog) return;
  auto log = host.fs.Append("TALVO.LOG");
  if (!log) log = host.fs.Create("TALVO.LOG");
  if (!log) return;
  log->WriteLine("");
  log->Close();
}

}  // namespace talvo::extended
