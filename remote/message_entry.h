#pragma once
// Message entry: the caller writes a Flash Message line by line with a small
// line editor, then addresses it to one node after another. The same entry
// answers a library message (the reply name set) and forwards one (the text
// taken from FRWD.TXT).

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "remote/session.h"

namespace talvo::remote {

constexpr int MaxMessageLines = 100;
constexpr int HeaderLineCount = 5;
constexpr std::size_t MessageTextLength = 80;
inline constexpr std::string_view ScratchFileName = "FLASH.TXT";
inline constexpr std::string_view ForwardFileName = "FRWD.TXT";

// One message being entered.
struct MessageInProgress {
  // Lines 1 to 100 (index 0 is line 1); 1 to 5 are the header.
  std::vector<std::string> Lines = std::vector<std::string>(MaxMessageLines);
  // The last line in use. After typing, the empty line that ended it counts
  // too; it is never written.
  int LineCount = 0;
  std::string Recipient;    // 128, upper case; "Mass Mailing" for ALL
  std::string SubjectLine;  // 75, "Subj: " + subject
  std::string Sender;       // 20: SysopName unless the caller gave a name
  bool HoldMessage = false;
  std::string TargetNet;    // 4
  std::string TargetNode;   // 4
  std::string MessageFilePath;  // 128: Kivran area + message file name
  std::string FlowFileName;     // 80: bare name of the node's flow file
  bool AddressWritten = false;  // a message file was written

  std::string& LineAt(int number) { return Lines[static_cast<std::size_t>(number - 1)]; }
};

// FLASH.TXT, the scratch copy of the message while it is typed.
class ScratchCopy {
 public:
  // False when FLASH.TXT cannot be created.
  bool Create(FileSystem& fs);
  void Add(std::string_view line);
  void Close();

 private:
  std::unique_ptr<FileWriter> file_;
};

class MessageEntry {
 public:
  explicit MessageEntry(Session& session) : session_(session) {}

  // The E of the main menu: messages one after another while the caller
  // answers "Y" to "Create another Flash Message", then the table of contents.
  void EnterMessages();
  // One message, from the recipient to the last address.
  void EnterMessage();

  void ClearReplyAndForward() {
    replyName_.clear();
    forwardMode_ = false;
  }
  // Library mode: answer the message from this name, or forward FRWD.TXT.
  void SetReplyName(std::string name) { replyName_ = std::move(name); }
  void SetForwardMode(bool forward) { forwardMode_ = forward; }

 private:
  // False when the caller aborted at the recipient.
  bool AskRecipient(MessageInProgress& m);
  void WriteHeader(MessageInProgress& m, ScratchCopy& scratch);
  void LoadForwardedText(MessageInProgress& m, ScratchCopy& scratch);
  void EndEntry(MessageInProgress& m);

  Session& session_;
  std::string replyName_;  // 75
  bool forwardMode_ = false;
};

// The parts of one entry, in their own files.

// Shows a line as its number right-aligned in three columns, ":" and the text.
void ShowNumberedLine(Session& s, int number, std::string_view text);
// Shows the non-empty lines from..to, numbered.
void ShowLines(Session& s, const MessageInProgress& m, int from, int to);

// Typing from the line after LineCount until an empty line or line 100.
void TypeLines(Session& s, MessageInProgress& m, ScratchCopy& scratch);

enum class EditorEnd { Saved, Aborted };
// The command menu S, C, R, L, I, M, D, A; returns once the message is saved
// or aborted.
EditorEnd EditMessage(Session& s, MessageInProgress& m, ScratchCopy& scratch);

// The addressing loop; returns when the caller ends it.
void AddressMessage(Session& s, MessageInProgress& m, bool forwardMode);

}  // namespace talvo::remote
