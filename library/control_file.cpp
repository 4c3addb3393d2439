#include "library/control_file.h"

#include "core/text.h"
#include "platform/exit.h"

namespace talvo::library {

namespace {

constexpr std::string_view MatchKeyword = "LIBMATCH=";
constexpr std::string_view NameKeyword = "LIBNAME=";
constexpr std::string_view MoveKeyword = "MOVE";

[[noreturn]] void FormatError(Console& console, std::string_view firstLine,
                              std::string_view secondLine, std::string_view thirdLine) {
  console.WriteLine(firstLine);
  console.WriteLine(secondLine);
  if (!thirdLine.empty()) console.WriteLine(thirdLine);
  console.WriteLine();
  console.WriteLine("Please consult the TALVOLIB documentation to correct this error.");
  EndProgram(1);
}

[[noreturn]] void SequenceError(Console& console) {
  FormatError(console, "A format error has been found in TALVOLIB.CTL.  This error involves the",
              "use of the LIBMATCH= and LIBNAME= keywords.  These keywords are either not",
              "in proper sequence or one is missing. ");
}

[[noreturn]] void TooManyRulesError(Console& console) {
  FormatError(console, "A format error has been found in TALVOLIB.CTL.  It holds more than 100",
              "LIBMATCH= and LIBNAME= pairs; at most 100 filing rules can be used.", {});
}

}  // namespace

ControlFile LoadControlFile(Host& host) {
  auto file = host.fs.OpenText(ControlFileName);
  if (!file) {
    host.console.WriteLine("Unable to locate TALVOLIB.CTL !");
    EndProgram(1);
  }
  ControlFile control;
  std::string line;
  while (file->ReadLine(line)) {
    const std::string upper = UpperCase(line);
    if (StartsWith(upper, MoveKeyword)) {
      control.MoveMode = true;
    } else if (StartsWith(upper, MatchKeyword)) {
      if (control.Rules.size() == MaxFilingRules) TooManyRulesError(host.console);
      FilingRule rule;
      rule.MatchText = Cut(std::string_view(upper).substr(MatchKeyword.size()), MatchTextLength);
      if (!file->ReadLine(line)) SequenceError(host.console);
      const std::string nameLine = UpperCase(line);
      if (!StartsWith(nameLine, NameKeyword)) SequenceError(host.console);
      rule.LibraryName =
          Cut(std::string_view(nameLine).substr(NameKeyword.size()), LibraryNameLength);
      control.Rules.push_back(std::move(rule));
    }
  }
  return control;
}

}  // namespace talvo::library
