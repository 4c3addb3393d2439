// Addressing a message: one address after another, each writing the node's
// message file and listing it in the node's flow file, then the library copy.

#include "core/flash_message.h"
#include "core/flow_line.h"
#include "core/message_library.h"
#include "core/node_address.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/outbound_files.h"
#include "core/prompts.h"
#include "core/text.h"
#include "remote/attachments.h"
#include "remote/caller_names.h"
#include "remote/mass_mail.h"
#include "remote/message_entry.h"

namespace talvo::remote {

namespace {

constexpr int NodesPerPage = 22;

enum class AddressStep { Ask, Use, End };

// The "?" answer: index entries that hold a text, a page at a time.
void SearchNodes(Session& s) {
  s.Ask(colour::Yellow, " Enter search string (; for all)   : ");
  const std::string text = UpperCase(s.ReadLine());
  if (text.empty()) return;
  int shown = 0;
  SearchNodeIndex(s.host(), text, [&s, &shown](const std::string& entry) {
    s.Line("  " + Cut(entry, 75));
    if (++shown % NodesPerPage != 0) return true;
    s.Line();
    s.Ask(colour::Yellow, " Press [" + std::string(EnterGlyph) + "] to proceed, Q to quit: ");
    const std::string answer = s.ReadLine();
    return answer.find_first_of("qQ") == std::string::npos;
  });
}

// "!name.ext" and "name/" name the message file directly; the flow file is
// the name before its first "." and ".FLO".
AddressStep UseNamedFile(Session& s, MessageInProgress& m, std::string_view answer) {
  std::string name = answer.back() == '/' ? std::string(answer.substr(0, answer.size() - 1)) + ".FLS"
                                          : std::string(answer.substr(1));
  name = UpperCase(name);
  const std::string flow = name.substr(0, name.find('.')) + ".FLO";
  if (!MayWriteForCaller(s, name) || !MayWriteForCaller(s, flow)) {
    s.Line(std::string(RefusedNameLine));
    return AddressStep::Ask;
  }
  // A message file must not be its own flow file ("!NOTES.FLO"): the flow
  // line would be added to the message and the message taken for a list of
  // files to send.
  if (name.empty() || flow == ".FLO" || name == flow) {
    s.Line(" Invalid address, please try again...");
    return AddressStep::Ask;
  }
  m.MessageFilePath = Cut(s.config().FlashArea + name, 128);
  m.FlowFileName = Cut(flow, 80);
  return AddressStep::Use;
}

// The net/node address, checked against the node index.
AddressStep UseNodeAddress(Session& s, MessageInProgress& m, std::string_view answer) {
  if (answer.find('/') == std::string_view::npos) {
    s.Line(" Invalid address.  Please separate net and node with a /.");
    s.Ask(colour::LightRed, " Press any key to proceed: ");
    s.WaitKey();
    s.Line();
    return AddressStep::Ask;
  }
  const ParsedAddress parsed = ParseNodeAddress(answer);
  if (parsed.Problem == AddressProblem::EmptyPart) return AddressStep::End;
  if (parsed.Problem == AddressProblem::PartTooLong) {
    s.Line(" Invalid address, please try again...");
    return AddressStep::Ask;
  }
  m.TargetNet = parsed.Address.Net;
  m.TargetNode = parsed.Address.Node;
  const std::string base = OutboundBaseName(parsed.Address);
  const NodeFiles files{s.config().FlashArea, base};
  const NodeFile kind = m.HoldMessage ? NodeFile::Held : NodeFile::Message;
  const std::string messageFile = files.Name(kind);
  const std::string flow = files.Name(NodeFile::Flow);
  // An address is a name too: an anonymous caller's must stay a plain name.
  if (!MayWriteForCaller(s, messageFile) || !MayWriteForCaller(s, flow)) {
    s.Line(std::string(RefusedNameLine));
    return AddressStep::Ask;
  }
  // A missing index lets every address through.
  if (s.host().fs.OpenText(NodeIndexFileName) && !FindEntryByFileName(s.host(), base)) {
    s.Line(" Unable to locate this address in your IDX file.");
    s.Write(" Address this message anyway [N/y] : ");
    const char answerKey = s.WaitKey();
    s.Line(" ");
    if (answerKey != 'Y') return AddressStep::Ask;
  }
  m.MessageFilePath = Cut(files.Path(kind), 128);
  m.FlowFileName = Cut(flow, 80);
  return AddressStep::Use;
}

std::vector<std::string> OutboundLines(Session& s, const MessageInProgress& m, bool forwardMode,
                                       const Attachments& attached) {
  const ConfigSettings& c = s.config();
  const std::string& date = s.run().DateText;
  FlashMessage message;
  message.AddressLine =
      std::string(forwardMode ? ForwardedLinePrefix : AddressLinePrefix) + m.Recipient;
  message.BodyLines.assign(m.Lines.begin(), m.Lines.begin() + m.LineCount);
  if (forwardMode) {
    message.TagLine = MessageTagLine(date, true);
  } else {
    message.TrailerLines = MessageTrailerLines(m.Sender, true, date, "", c.NetText, c.NodeText);
    message.TrailerLines[2] = "--* " + m.SubjectLine;
    message.TagLine = MessageTagLine(date);
  }
  message.ClosingLines = attached.MessageLines;
  return MessageLines(message);
}

enum class Existing { New, Overwrite, Append, Skip };

Existing AskAboutExistingFile(Session& s, const MessageInProgress& m) {
  if (!s.host().fs.FileExists(m.MessageFilePath)) return Existing::New;
  s.Line(" This Flash Message already exists!");
  for (;;) {
    s.Ask(colour::LightRed, " Press O)verwrite, A)ppend, S)kip : ");
    const char key = s.WaitKey();
    s.Line();
    if (key == 'O') return Existing::Overwrite;
    if (key == 'A') return Existing::Append;
    if (key == 'S') return Existing::Skip;
  }
}

// Writes the message file whole: a new file, a replacement of the old one,
// or the old messages, "[END]" and this one.
bool WriteMessageFile(Session& s, const MessageInProgress& m, Existing existing,
                      const std::vector<std::string>& lines) {
  if (existing == Existing::Append)
    return AppendOutboundMessage(s.host(), m.MessageFilePath, lines) == OutboundAppend::Done;
  auto file = s.host().fs.Replace(m.MessageFilePath);
  if (!file) return false;
  for (const std::string& line : lines) file->WriteLine(line);
  // A new file never replaces one that came meanwhile.
  return existing == Existing::New ? file->CommitNew() : file->Commit();
}

// O)verwrite starts a new flow file; otherwise the files it lists (held
// mail, attachments still to go) stay listed and this message is added.
bool ListMessageFile(Session& s, const MessageInProgress& m, Existing existing,
                     const Attachments& attached) {
  std::unique_ptr<FileReplacement> flow = existing == Existing::Overwrite
                                              ? s.host().fs.Replace(m.FlowFileName)
                                              : ContinueFlowFile(s.host(), m.FlowFileName);
  if (!flow) return false;
  flow->WriteLine(m.MessageFilePath);
  for (const std::string& path : attached.FlowLines) flow->WriteLine(path);
  return flow->Commit();
}

struct SendResult {
  bool Written = false;
  bool Listed = false;
  bool FlowRead = false;
};

// The node's files change under the node lock, and nothing waits for the
// caller meanwhile. What the caller chose is checked again there: mail that
// came for the node since the question is appended to, never replaced.
SendResult WriteAndList(Session& s, const MessageInProgress& m, Existing existing,
                        const Attachments& attached, const std::vector<std::string>& lines) {
  NodeLockGuard lock(s.host(), [&s](std::string_view text) { s.Line(text); });
  const bool there = s.host().fs.FileExists(m.MessageFilePath);
  if (existing == Existing::New && there) existing = Existing::Append;
  if (existing == Existing::Append && !there) existing = Existing::New;
  SendResult result;
  result.Written = WriteMessageFile(s, m, existing, lines);
  if (!result.Written) return result;
  result.Listed = ListMessageFile(s, m, existing, attached);
  result.FlowRead = TidyFlowFile(s.host(), m.FlowFileName).Opened;
  return result;
}

// One confirmed address. False when addressing is to end.
bool SendToAddress(Session& s, MessageInProgress& m, bool forwardMode) {
  const Existing existing = AskAboutExistingFile(s, m);
  if (existing == Existing::Skip) return true;
  // The files to attach are asked for first, so that the message file and
  // its flow lines are written whole together.
  const Attachments attached = AttachFiles(s);
  const SendResult result =
      WriteAndList(s, m, existing, attached, OutboundLines(s, m, forwardMode, attached));
  if (!result.Written) {
    s.FlushInput();
    s.Line(" Unable to create Flash Message.");
    s.Line(" Could not open the file: " + m.MessageFilePath);
    s.Ask(colour::LightRed, " Press [" + std::string(EnterGlyph) + "] to continue : ");
    s.WaitKey();
    s.Line();
    return true;
  }
  m.AddressWritten = true;
  if (!result.Listed) s.Line(" Unable to write FLO file: " + m.FlowFileName);
  s.Line(" Creating FLO file: " + m.FlowFileName + ".  Please wait...");
  return result.FlowRead;
}

void OfferLibraryCopy(Session& s, const MessageInProgress& m) {
  s.FlushInput();
  s.Ask(colour::LightRed, " Copy outgoing message to Library (y/N) : ");
  if (s.WaitKey() != 'Y') return;
  s.Line();
  const std::string source = m.AddressWritten ? m.MessageFilePath : std::string(ScratchFileName);
  CopyToLibrary(s.host(), source, true, [&s](std::string_view text) { s.Write(text); });
}

}  // namespace

void AddressMessage(Session& s, MessageInProgress& m, bool forwardMode) {
  if (m.Recipient == "Mass Mailing") {
    MassMail(s, m);
    return;
  }
  for (;;) {
    if (!forwardMode) s.Line(std::string(79, '-'));
    s.Line(" HELP: Enter [net/node(H)], [!filename.ext] or [name/] for address.");
    s.Ask(colour::Yellow, " Send to address? (?=Help, CR=END) : ");
    std::string answer = s.ReadLine();
    if (answer == "?") {
      SearchNodes(s);
      continue;
    }
    if (answer.empty()) break;
    m.HoldMessage = answer.back() == 'h' || answer.back() == 'H';
    if (m.HoldMessage) answer.pop_back();
    s.FlushInput();
    s.Ask(colour::LightRed, " Please confirm address (Y/n)      : ");
    const char confirm = s.WaitKey();
    s.Line();
    if (confirm == 'N') continue;
    const bool named = !answer.empty() && (answer.back() == '/' || answer.front() == '!');
    const AddressStep step = named ? UseNamedFile(s, m, answer) : UseNodeAddress(s, m, answer);
    if (step == AddressStep::End) break;
    if (step == AddressStep::Ask) continue;
    if (!SendToAddress(s, m, forwardMode)) break;
  }
  OfferLibraryCopy(s, m);
}

}  // namespace talvo::remote
