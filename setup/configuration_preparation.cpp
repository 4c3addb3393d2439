#include <charconv>
#include <cstring>
#include <string>

#include "core/node_index.h"
#include "core/scramble.h"
#include "core/text.h"
#include "platform/exit.h"
#include "setup/configuration_preparation.h"

namespace talvo::setup {

namespace {

constexpr std::size_t LineBufferLength = 255;
// Characters that KIVRAN.RAW may hold above "z" and that the readers would
// take for scrambled ones: they cannot pass through KIVRAN.CFG unchanged.
constexpr unsigned char FirstAmbiguousCode = ' ' + ScrambleOffset;

void ClearProgress(Console& console) {
  console.Write("\r");
  console.ClearToEndOfLine();
}

bool HoldsAmbiguousCharacters(std::string_view line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) >= FirstAmbiguousCode) return true;
  return false;
}

[[noreturn]] void CannotWrite(Console& console, std::string_view name) {
  ClearProgress(console);
  console.WriteLine("Unable to write " + std::string(name) + "!  " + std::string(name) +
                    " is unchanged.");
  EndProgram(1);
}

// A file made from another ends the run when its source could not be read
// or it could not be written.
void EndUnlessBuilt(Console& console, BuildResult result, std::string_view source,
                    std::string_view target) {
  switch (result) {
    case BuildResult::SourceMissing:
      // The progress text stays; the line below says why the run stops.
      console.WriteLine();
      console.WriteLine(std::string(source) + " not located!");
      EndProgram(1);
    case BuildResult::TargetNotWritten:
      CannotWrite(console, target);
    case BuildResult::Done:
      break;
  }
}

// Step 1: KIVRAN.RAW to KIVRAN.CFG.
void ConvertConfiguration(Host& host) {
  Console& console = host.console;
  console.Write("Configuring KIVRAN.RAW ...");
  auto raw = host.fs.OpenText("KIVRAN.RAW");
  if (!raw) {
    ClearProgress(console);
    console.WriteLine("KIVRAN.RAW not located!");
    // Exit code 1, so that a script or a timer sees that nothing was made.
    EndProgram(1);
  }
  // KIVRAN.CFG holds passwords; the old one stays until the new one is whole.
  auto cfg = host.fs.Replace("KIVRAN.CFG", FileMode::OwnerOnly);
  if (!cfg) CannotWrite(console, "KIVRAN.CFG");
  std::string line;
  std::vector<int> ambiguousLines;
  int number = 0;
  while (raw->ReadLine(line, LineBufferLength)) {
    ++number;
    const std::string trimmed = TrimRight(line);
    if (StartsWith(trimmed, "!")) continue;
    if (HoldsAmbiguousCharacters(trimmed)) ambiguousLines.push_back(number);
    cfg->WriteLine(ScrambleLine(trimmed));
  }
  raw.reset();
  if (!cfg->Commit()) CannotWrite(console, "KIVRAN.CFG");
  ClearProgress(console);
  for (int n : ambiguousLines)
    console.WriteLine("KIVRAN.RAW line" + RightAligned(n, 5) +
                      ": a character above code 164 will not read back unchanged.");
}

// Steps 2 and 3: TALVO.RAW to KIVRAN.IDX, and KIVRAN.IDX to TALVO.KEY. The
// node list is read once: the flow list is written beside the index and put
// in place only after it, and the index lines are checked as they go by.
void ConvertNodeListAndListFlowFiles(Host& host, NodeIndexFindings& findings) {
  host.console.Write("Configuring TALVO.RAW ...");
  auto key = host.fs.Replace("TALVO.KEY");
  std::string flowLine;
  const auto eachIndexLine = [&](std::string_view line) {
    if (key && FlowListLine(line, flowLine)) key->WriteLine(flowLine);
    findings.Add(line);
  };
  EndUnlessBuilt(host.console, BuildNodeIndex(host, "TALVO.RAW", "KIVRAN.IDX", eachIndexLine),
                 "TALVO.RAW", "KIVRAN.IDX");
  ClearProgress(host.console);
  host.console.Write("Configuring TALVO.KEY ...");
  EndUnlessBuilt(host.console,
                 key && key->Commit() ? BuildResult::Done : BuildResult::TargetNotWritten,
                 "KIVRAN.IDX", "TALVO.KEY");
  ClearProgress(host.console);
}

// "Checking: " and the line number in four columns, then CR: once per index
// line, so made by hand rather than by a format.
void WriteCheckProgress(Console& console, int number) {
  static constexpr std::string_view Label = "Checking: ";
  char text[32];
  std::memcpy(text, Label.data(), Label.size());
  char digits[16];
  const std::size_t length =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
  const std::size_t padding = length < 4 ? 4 - length : 0;
  char* at = text + Label.size();
  std::memset(at, ' ', padding);
  std::memcpy(at + padding, digits, length);
  at += padding + length;
  *at++ = '\r';
  console.Write(std::string_view(text, static_cast<std::size_t>(at - text)));
}

// Step 4: the index check, from the findings gathered while the index was
// written, or from the index file when they could not all be kept.
void CheckIndex(Host& host, const NodeIndexFindings& findings) {
  Console& console = host.console;
  console.WriteLine();
  console.WriteLine("Checking KIVRAN.IDX:");
  console.WriteLine();
  const auto progress = [&console](int number) { WriteCheckProgress(console, number); };
  bool opened = true;
  if (findings.Complete())
    findings.Report(console, progress);
  else
    opened = CheckNodeIndex(host, "KIVRAN.IDX", progress);
  if (opened) ClearProgress(console);
  console.WriteLine();
  console.WriteLine("Done.");
  console.WriteLine();
}

}  // namespace

void WriteTalvosetTitle(Console& console, std::string_view title) {
  console.WriteLine();
  console.SetForeground(colour::LightGrey);
  console.WriteLine(title);
  console.WriteLine();
}

int RunConfigurationPreparation(Host& host) {
  WriteTalvosetTitle(host.console, "TALVOSET Configuration Utility");
  ConvertConfiguration(host);
  NodeIndexFindings findings;
  ConvertNodeListAndListFlowFiles(host, findings);
  CheckIndex(host, findings);
  return 0;
}

}  // namespace talvo::setup
