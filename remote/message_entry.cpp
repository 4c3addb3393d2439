#include "remote/message_entry.h"

#include "core/flash_message.h"
#include "core/message_library.h"
#include "core/text.h"

namespace talvo::remote {

bool ScratchCopy::Create(FileSystem& fs) {
  file_ = fs.Create(ScratchFileName);
  return file_ != nullptr;
}

void ScratchCopy::Add(std::string_view line) {
  if (file_) file_->WriteLine(line);
}

void ScratchCopy::Close() {
  if (file_) file_->Close();
  file_.reset();
}

void ShowNumberedLine(Session& s, int number, std::string_view text) {
  s.Line(RightAligned(number, 3) + ":" + std::string(text));
}

void ShowLines(Session& s, const MessageInProgress& m, int from, int to) {
  for (int n = std::max(from, 1); n <= std::min(to, MaxMessageLines); ++n) {
    const std::string& text = m.Lines[static_cast<std::size_t>(n - 1)];
    if (!text.empty()) ShowNumberedLine(s, n, text);
  }
}

void MessageEntry::EnterMessages() {
  Session& s = session_;
  for (;;) {
    s.Line();
    s.Line();
    s.Line();
    s.Line("You may now enter a message.");
    s.Line();
    EnterMessage();
    s.Line();
    s.FlushInput();
    s.Ask(colour::LightRed, " Create another Flash Message (N/y)     : ");
    if (s.WaitKey() != 'Y') break;
  }
  if (!WriteToc(s.host(), [&s](std::string_view text) { s.Write(text); })) s.ExitProgram(1);
  s.Line();
}

bool MessageEntry::AskRecipient(MessageInProgress& m) {
  Session& s = session_;
  if (!replyName_.empty()) {
    m.Recipient = Cut(UpperCase(replyName_), 128);
    s.Line("    To  : " + m.Recipient);
    return true;
  }
  for (;;) {
    s.Ask(colour::Yellow, "    To  : ");
    m.Recipient = Cut(UpperCase(s.ReadLine()), 128);
    if (m.Recipient == "ALL") m.Recipient = "Mass Mailing";
    if (!m.Recipient.empty()) return true;
    s.Ask(colour::LightRed, "    Do you wish to ABORT (N/y) : ");
    const char answer = s.WaitKey();
    s.Line();
    if (answer == 'Y') return false;
  }
}

void MessageEntry::WriteHeader(MessageInProgress& m, ScratchCopy& scratch) {
  Session& s = session_;
  const ConfigSettings& c = s.config();
  if (replyName_.empty()) {
    s.Ask(colour::Yellow, "    From: ");
    const std::string name = Cut(UpperCase(s.ReadLine()), 20);
    if (!name.empty()) m.Sender = name;
  }
  s.StampDate();
  m.LineAt(1) = Cut("From: " + m.Sender + " at " + c.NetText + "/" + c.NodeText, MessageTextLength);
  m.LineAt(2) = Cut("      " + TrimLeft(c.SystemName), MessageTextLength);
  m.LineAt(3) = Cut("Date: " + s.run().DateText, MessageTextLength);
  for (int n = 1; n <= 3; ++n) {
    ShowNumberedLine(s, n, m.LineAt(n));
    scratch.Add(m.LineAt(n));
  }
  s.Ask(colour::Yellow, "   :Subj: ");
  const std::string subject = UpperCase(s.ReadLine());
  m.LineAt(4) = Cut(subject.empty() ? "Subj: Flash Message from " + m.Sender : "Subj: " + subject,
                    MessageTextLength);
  m.SubjectLine = Cut(m.LineAt(4), 75);
  m.LineAt(5) = "   ";
  for (int n = 4; n <= 5; ++n) {
    ShowNumberedLine(s, n, m.LineAt(n));
    scratch.Add(m.LineAt(n));
  }
  s.Colour(colour::Cyan);
  s.Line("    [--------- Word Wrap Active -------- Use Backspace to Delete -------].....]");
  s.Colour(colour::LightGrey);
}

void MessageEntry::LoadForwardedText(MessageInProgress& m, ScratchCopy& scratch) {
  Session& s = session_;
  m.TargetNet = m.TargetNode = "NONE";
  m.Recipient = s.config().SysopName;
  m.LineCount = 0;
  if (auto text = s.host().fs.OpenText(ForwardFileName)) {
    std::string line;
    while (m.LineCount < MaxMessageLines && text->ReadLine(line, MessageTextLength)) {
      m.LineAt(++m.LineCount) = line;
      s.Line(line);
      scratch.Add(line);
    }
  }
  s.Line(std::string(79, '-'));
}

void MessageEntry::EndEntry(MessageInProgress& m) {
  // The scratch copy goes when entry ends in any way; the sender's name
  // was this message's own.
  session_.host().fs.Delete(ScratchFileName);
  m = MessageInProgress{};
}

void MessageEntry::EnterMessage() {
  Session& s = session_;
  MessageInProgress m;
  m.Sender = s.config().SysopName;
  ScratchCopy scratch;
  if (!scratch.Create(s.host().fs)) {
    s.Line(" Unable to create Flash Message.");
    s.Line();
    s.ExitProgram(1);
  }
  if (forwardMode_) {
    LoadForwardedText(m, scratch);
  } else {
    if (!AskRecipient(m)) {
      scratch.Close();
      EndEntry(m);
      return;
    }
    scratch.Add("To  : " + m.Recipient);
    WriteHeader(m, scratch);
    m.LineCount = HeaderLineCount;
    TypeLines(s, m, scratch);
    if (EditMessage(s, m, scratch) == EditorEnd::Aborted) {
      EndEntry(m);
      return;
    }
  }
  scratch.Close();
  AddressMessage(s, m, forwardMode_);
  EndEntry(m);
}

}  // namespace talvo::remote
