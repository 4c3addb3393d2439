#include "remote/mass_mail.h"

#include <limits>
#include <memory>
#include <optional>

#include "core/flash_message.h"
#include "core/flow_line.h"
#include "core/node_address.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/prompts.h"
#include "core/text.h"
#include "remote/caller_names.h"

namespace talvo::remote {

namespace {

constexpr std::size_t ListNameLength = 40;
constexpr std::size_t TagLength = 15;

struct Member {
  std::string base;
  std::string tag;
};

// A list line that names a node: not a comment (";" or ","), a base name of
// 1 to 8 letters and digits (a name with a path would send outside the Kivran
// area), then, after a blank, the conference tag.
std::optional<Member> MemberOf(const std::string& upperLine) {
  if (upperLine.find_first_of(";,") != std::string::npos) return std::nullopt;
  const std::size_t blank = upperLine.find(' ');
  Member member{upperLine.substr(0, blank), ""};
  if (blank != std::string::npos) member.tag = Cut(TrimLeft(upperLine.substr(blank + 1)), TagLength);
  if (!IsValidBaseName(member.base)) return std::nullopt;
  for (const char c : member.base)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
  return member;
}

// The list file's name, or none when the caller gives none.
std::optional<std::string> AskListName(Session& s) {
  for (;;) {
    s.Ask(colour::Yellow,
          " Name of Mass Mail file to use ([" + std::string(EnterGlyph) + "] = Quit): ");
    std::string name = UpperCase(Cut(s.ReadLine(), ListNameLength));
    if (name.empty()) {
      s.ClearScreen();
      return std::nullopt;
    }
    if (name.find('.') == std::string::npos) name += ".MAS";
    if (!MayReadFromCaller(s, name)) {
      s.Line(std::string(RefusedNameLine));
      continue;
    }
    if (s.host().fs.OpenText(name)) return name;
    s.Line(" Sorry, cannot locate Mass Mailing file: " + name);
  }
}

std::vector<std::string> MemberMessage(Session& s, const MessageInProgress& m,
                                       const std::string& label, const Member& member) {
  const ConfigSettings& c = s.config();
  std::vector<std::string> lines{"FLASH MESSAGE FOR -->  All " + label + " "};
  for (int n = 1; n <= m.LineCount; ++n) {
    const std::string& line = m.Lines[static_cast<std::size_t>(n - 1)];
    if (!line.empty()) lines.push_back(line);
  }
  lines.push_back("");
  lines.push_back("--* From: " + m.Sender);
  lines.push_back("--* Date: " + s.run().DateText);
  lines.push_back("--* " + m.SubjectLine);
  lines.push_back("--* Back: " + c.NetText + c.NodeText + ".FLS");
  lines.push_back("--* Addr: " + c.NetText + "/" + c.NodeText);
  s.StampDate();
  lines.push_back(MessageTagLine(s.run().DateText));
  lines.push_back(std::string(ConferenceMark) + c.NetText + c.NodeText);
  if (!member.tag.empty()) lines.push_back(std::string(ConferenceMark) + member.tag);
  return lines;
}

// A member's message file gets the copy whole: after the mail already
// waiting there comes an empty line, "[END]" and an empty line, then the
// copy. False when it cannot be written; the file is then as it was.
bool WriteMemberCopy(Host& host, const std::string& path, const std::vector<std::string>& lines) {
  std::unique_ptr<TextReader> old;
  if (host.fs.FileExists(path)) {
    old = host.fs.OpenText(path);
    if (!old) return false;
  }
  auto file = host.fs.Replace(path);
  if (!file) return false;
  if (old) {
    std::string line;
    while (old->ReadLine(line, std::numeric_limits<std::size_t>::max())) file->WriteLine(line);
    old.reset();
    file->WriteLine("");
    file->WriteLine(EndMark);
    file->WriteLine("");
  }
  for (const std::string& line : lines) file->WriteLine(line);
  return file->Commit();
}

}  // namespace

void MassMail(Session& s, const MessageInProgress& m) {
  const std::optional<std::string> listName = AskListName(s);
  if (!listName) return;
  const std::size_t mas = listName->find(".MAS");
  const std::string label =
      "[" + listName->substr(0, mas != std::string::npos ? mas : listName->find('.')) + "]";
  auto list = s.host().fs.OpenText(*listName);
  if (!list) return;
  std::string line;
  while (list->ReadLine(line)) {
    const std::optional<Member> member = MemberOf(UpperCase(line));
    if (!member) continue;
    const NodeFiles files{s.config().FlashArea, member->base};
    s.Line(" Creating: " + files.Message() + std::string(11, ' ') + files.Flow());
    const std::vector<std::string> lines = MemberMessage(s, m, label, *member);
    bool written = false;
    bool listed = false;
    {
      // Each member's copy is whole before it is listed.
      NodeLockGuard lock(s.host());
      written = WriteMemberCopy(s.host(), files.Message(), lines);
      if (written) listed = AddFlowLine(s.host(), files.Flow(), files.Message());
    }
    if (!written) {
      s.Line(" Unable to write: " + files.Message());
      continue;
    }
    if (!listed) {
      s.Line(" Unable to write FLO file: " + files.Flow());
      return;  // the mass mailing ends here
    }
  }
}

}  // namespace talvo::remote
