// Typing and the command menu of message entry: S)ave, C)ont, R)eview,
// L)ine Chg, I)nsert, M)erge, D)elete, A)bort.

#include "core/flash_message.h"
#include "core/prompts.h"
#include "core/text.h"
#include "remote/caller_names.h"
#include "remote/message_entry.h"

namespace talvo::remote {

namespace {

constexpr int FirstBodyLine = HeaderLineCount + 1;

int AskNumber(Session& s, std::string_view question) {
  s.Ask(colour::Yellow, question);
  return NumberOfAnswer(s.ReadLine());
}

void SayMessageFull(Session& s) {
  s.Line(" The message is full: 100 lines is the most a message can hold.");
}

// Typing goes on at the empty line that ended it.
void DropEndingEmptyLine(MessageInProgress& m) {
  if (m.LineCount >= FirstBodyLine && m.LineAt(m.LineCount).empty()) --m.LineCount;
}

void ContinueTyping(Session& s, MessageInProgress& m, ScratchCopy& scratch) {
  DropEndingEmptyLine(m);
  TypeLines(s, m, scratch);
}

// The name of the file to merge; empty when the caller gives none. A
// refused name is answered and asked for again.
std::string AskMergeName(Session& s) {
  for (;;) {
    s.Ask(colour::Yellow, " Name of file to read: ");
    const std::string name = s.ReadLine();
    if (name.empty() || MayReadFromCaller(s, name)) return name;
    s.Line(std::string(RefusedNameLine));
  }
}

void MergeFile(Session& s, MessageInProgress& m, ScratchCopy& scratch) {
  const std::string name = AskMergeName(s);
  std::unique_ptr<TextReader> file;
  if (!name.empty()) file = s.host().fs.OpenText(name);
  DropEndingEmptyLine(m);
  if (file) {
    std::string line;
    while (m.LineCount < MaxMessageLines && file->ReadLine(line, MessageTextLength))
      m.LineAt(++m.LineCount) = line.empty() ? "  " : line;
  }
  // Typing goes on after the last merged line.
  TypeLines(s, m, scratch);
}

void InsertLine(Session& s, MessageInProgress& m) {
  const int before = AskNumber(s, " Insert BEFORE which line number : ");
  if (before < FirstBodyLine || before > m.LineCount) return;
  if (m.LineCount >= MaxMessageLines) {
    SayMessageFull(s);
    return;
  }
  for (int n = m.LineCount; n >= before; --n) m.LineAt(n + 1) = m.LineAt(n);
  m.LineAt(before) = " ";
  ++m.LineCount;
  ShowLines(s, m, 1, before + 1);
}

void DeleteLine(Session& s, MessageInProgress& m) {
  const int number = AskNumber(s, " Delete which line number        : ");
  if (number < FirstBodyLine || number > m.LineCount) return;
  for (int n = number; n < m.LineCount; ++n) m.LineAt(n) = m.LineAt(n + 1);
  m.LineAt(m.LineCount).clear();
  --m.LineCount;
  ShowLines(s, m, 1, m.LineCount + 1);
}

void ChangeLine(Session& s, MessageInProgress& m) {
  const int number = AskNumber(
      s, " Enter line number to REWRITE (or [" + std::string(EnterGlyph) + "])          : ");
  if (number <= HeaderLineCount) {
    s.Line(" Sorry, you cannot modify the message header ...         ");
    return;
  }
  if (number > m.LineCount - 1) return;
  s.Line("Old: " + m.LineAt(number));
  s.Ask(colour::Yellow, "New: ");
  const std::string replacement = s.ReadLine();
  if (!replacement.empty()) m.LineAt(number) = Cut(replacement, MessageTextLength);
  ShowLines(s, m, 1, number + 1);
}

void ReviewLines(Session& s, const MessageInProgress& m) {
  const std::string enter(EnterGlyph);
  int from = AskNumber(s, " Begin your review at which line ([" + enter + "] = 1)      : ");
  if (from == 0) from = 1;
  int to = AskNumber(s, " End your review at which line ([" + enter + "] = END)      : ");
  if (to == 0) to = m.LineCount;
  if (from >= to) from = 1;
  s.ClearScreen();
  s.Line("    To  : " + m.Recipient);
  ShowLines(s, m, from, to);
}

void SaveScratchCopy(Session& s, MessageInProgress& m, ScratchCopy& scratch) {
  if (m.LineAt(m.LineCount).empty()) m.LineAt(m.LineCount) = "   ";
  scratch.Add("");
  scratch.Add(MessageTagLine(s.run().DateText));
  scratch.Add("    " + m.TargetNet + m.TargetNode + " ");
  scratch.Add(Cut(m.SubjectLine, 50));
  scratch.Close();
  m.TargetNet = m.TargetNode = " ";
}

}  // namespace

void TypeLines(Session& s, MessageInProgress& m, ScratchCopy& scratch) {
  for (;;) {
    if (m.LineCount >= MaxMessageLines) {
      SayMessageFull(s);
      return;
    }
    s.Ask(colour::Yellow, RightAligned(m.LineCount + 1, 3) + ":");
    const std::string typed = Cut(s.ReadLine(), MessageTextLength);
    m.LineAt(++m.LineCount) = typed;
    if (typed.empty()) return;
    scratch.Add(typed);
  }
}

EditorEnd EditMessage(Session& s, MessageInProgress& m, ScratchCopy& scratch) {
  for (;;) {
    s.FlushInput();
    s.Ask(colour::Yellow,
        " S)ave, C)ont, R)eview, L)ine Chg, I)nsert, M)erge, D)elete, A)bort   : ");
    const char key = s.WaitKey();
    s.Line();
    s.Line();
    switch (key) {
      case 'C':
        ContinueTyping(s, m, scratch);
        break;
      case 'M':
        MergeFile(s, m, scratch);
        break;
      case 'I':
        InsertLine(s, m);
        break;
      case 'D':
        DeleteLine(s, m);
        break;
      case 'L':
        ChangeLine(s, m);
        break;
      case 'R':
        ReviewLines(s, m);
        break;
      case 'A':
        s.Line(PadRight(" Message aborted...", 61));
        scratch.Close();
        return EditorEnd::Aborted;
      case 'S':
        SaveScratchCopy(s, m, scratch);
        return EditorEnd::Saved;
      default:
        break;
    }
  }
}

}  // namespace talvo::remote
