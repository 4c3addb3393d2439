#include "remote/attachments.h"

#include "core/outside_names.h"
#include "core/prompts.h"
#include "core/text.h"
#include "remote/caller_names.h"

namespace talvo::remote {

namespace {

constexpr int AttachLimit = 50;
constexpr std::size_t NameColumns = 20;

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::string DirectoryPart(const std::string& name) {
  const std::size_t last = name.rfind('\\');
  return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}

// An anonymous caller's pattern must search inside the node.
bool MaySearch(Session& s, std::string_view pattern) {
  return s.run().Trusted || !CheckPattern(s.host(), s.config().FlashArea, pattern).has_value();
}

// ... and what it finds is never a protected file.
bool MayTakeFound(Session& s, std::string_view path) {
  return s.run().Trusted || !CheckFoundName(s.host(), s.config().FlashArea, path).has_value();
}

bool HoldsSomething(Session& s, const std::string& path) {
  return s.host().fs.OpenText(path) != nullptr && s.host().fs.FileSize(path) > 0;
}

void Attach(Attachments& a, const std::string& path) {
  a.FlowLines.push_back(path);
  a.MessageLines.push_back("    Attached: " + path);
}

void NoMatch(Session& s, const std::string& name) {
  s.host().console.DiscardWaitingKeys();
  s.Line();
  s.FlushInput();
  s.Line(" You named the file: " + name);
  s.Line(" Sorry, unable to locate that file !");
  s.Ask(colour::LightRed, " Press [" + std::string(EnterGlyph) + "] to proceed           : ");
  s.WaitKey();
  s.Line();
}

}  // namespace

void ListFiles(Session& s) {
  s.Ask(colour::Yellow, " Search for which file(s)          : ");
  const std::string pattern = UpperCase(s.ReadLine());
  s.ClearScreen();
  if (!MaySearch(s, pattern)) {
    s.Line(std::string(RefusedNameLine));
    return;
  }
  const std::string directory = DirectoryPart(pattern);
  for (const FoundEntry& found : s.host().fs.Search(pattern, SearchKind::AnyAttributes))
    if (MayTakeFound(s, directory + found.name)) s.Write(PadRight(found.name, NameColumns));
}

Attachments AttachFiles(Session& s) {
  Attachments a;
  int attachCount = 1;
  for (;;) {
    s.Line();
    s.Line(" HELP: Enter the [drive:\\path\\filename.ext] of a file you wish to attach.");
    s.Ask(colour::Yellow, " Attach which file (?, [" + std::string(EnterGlyph) + "]=END) : ");
    const std::string typed = Cut(s.ReadLine(), 80);
    if (typed == "?") {
      ListFiles(s);
      s.Line();
      continue;
    }
    if (typed.empty()) return a;
    s.FlushInput();
    s.Ask(colour::LightRed, " Please confirm filename (Y/n)     : ");
    const char confirm = s.WaitKey();
    s.Line();
    if (confirm == 'N') continue;
    const std::string name = UpperCase(typed);
    if (!HasWildcard(name)) {
      if (!MayReadFromCaller(s, name)) {
        s.Line(std::string(RefusedNameLine));
        continue;
      }
      // A file that cannot be opened or is empty is passed over.
      if (HoldsSomething(s, name)) Attach(a, name);
      continue;
    }
    if (!MaySearch(s, name)) {
      s.Line(std::string(RefusedNameLine));
      continue;
    }
    const std::string directory = DirectoryPart(name);
    std::vector<std::string> matches;
    for (const FoundEntry& found : s.host().fs.Search(name, SearchKind::OrdinaryFiles))
      if (MayTakeFound(s, directory + found.name)) matches.push_back(directory + found.name);
    if (matches.empty()) {
      NoMatch(s, name);
      continue;
    }
    for (const std::string& path : matches) {
      if (HoldsSomething(s, path)) Attach(a, path);
      if (++attachCount >= AttachLimit) {
        a.MessageLines.push_back("    Maximum Files Attached Exceeded");
        return a;
      }
    }
  }
}

}  // namespace talvo::remote
