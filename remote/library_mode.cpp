// Library mode: the walk over the library slots.

#include "remote/library_mode.h"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/flash_message.h"
#include "core/library_file.h"
#include "core/message_library.h"
#include "core/node_lock_guard.h"
#include "core/prompts.h"
#include "core/text.h"

namespace talvo::remote {

namespace {

constexpr int PausePageCount = 21;  // ScreenPageLines - 1
// Slots are read with their lines whole, however long: marking a message or
// saving it must not change its text.
constexpr std::size_t WholeLine = std::numeric_limits<std::size_t>::max();
inline constexpr std::string_view OwnLibraryFile = "KIVRAN.LIB";

// One message as shown, with what showing it found out.
struct ShownMessage {
  std::vector<std::string> lines;  // whole, as the slot holds them
  bool seenAppend = false;
  bool alreadyRead = false;
  bool holdsSeveral = false;
  std::string replyName;  // the "--* From: " value
};

std::optional<std::vector<std::string>> ReadSlot(Host& host, int slot) {
  auto file = host.fs.OpenText(SlotName(slot));
  if (!file) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (file->ReadLine(line, WholeLine)) lines.push_back(line);
  return lines;
}

class Walk {
 public:
  Walk(Session& s, MessageEntry& entry) : s_(s), entry_(entry) {}

  void Run() {
    s_.Line(" Checking for Flash Messages... ");
    Start();
    try {
      while (!ended_) Pass();
    } catch (...) {
      // A lost carrier, an idle caller or a failure ends the program in the
      // middle of the walk: LASTREAD.TVO still gets the place reached.
      if (lastRead_) {
        try {
          WriteLastRead(s_.host(), *lastRead_);
        } catch (...) {
        }
      }
      throw;
    }
    WriteLastRead(s_.host(), shownSlot_);
  }

 private:
  enum class Next { Slot, SameSlot, NewPass, Restart, End };

  void Start() {
    activeCount_ = CountLibraryMessages(s_.host());
    present_.fill(true);
    stepBack_ = true;
    startSlot_ = 1;
    shownSlot_ = 0;
    if (const auto last = ReadLastRead(s_.host())) {
      startSlot_ = std::clamp(*last, 0, LibrarySlotCount);
      if (startSlot_ == 0) {
        startSlot_ = 1;
        stepBack_ = false;
      }
    }
  }

  void Pass() {
    entry_.ClearReplyAndForward();
    bool shown = false;
    for (int n = startSlot_; n <= LibrarySlotCount && !ended_; ++n) {
      if (!present_[static_cast<std::size_t>(n)]) continue;
      if (s_.host().console.KeyPressed()) return End();
      Next next = Next::SameSlot;
      while (next == Next::SameSlot) next = ShowSlot(n, shown);
      if (next == Next::End) return End();
      if (next == Next::NewPass) return;
      if (next == Next::Restart) {
        Start();
        return;
      }
    }
    if (ended_) return;
    if (activeCount_ <= 0) return End();
    if (stepBack_) {
      startSlot_ = std::max(1, startSlot_ - 1);
      if (startSlot_ == 1) stepBack_ = false;
      return;
    }
    // A whole pass from slot 1 that found nothing to show would go on for
    // ever: the count says messages are there, but none can be read.
    if (!shown && startSlot_ == 1) {
      s_.Line(" No library message can be read.");
      return End();
    }
    s_.Line();
    startSlot_ = 1;
    shownSlot_ = 0;
  }

  void End() { ended_ = true; }

  // Shows slot n and runs the caller's command.
  Next ShowSlot(int n, bool& shown) {
    auto lines = ReadSlot(s_.host(), n);
    if (!lines) {
      present_[static_cast<std::size_t>(n)] = false;
      return Next::Slot;
    }
    shown = true;
    if (!s_.Remote()) s_.host().console.ClearScreen();
    const std::string title = "------ TALVO Remote Message Utility -------";
    s_.Line(title + std::string(79 - title.size(), '-'));
    s_.Line();
    ShownMessage message = Show(std::move(*lines));
    if (message.holdsSeveral) return Split(n);
    s_.Line(std::string(79, '-'));
    if (!message.alreadyRead) MarkAsRead(n, message);
    StatusLine(n);
    shownSlot_ = n;
    s_.FlushInput();
    s_.Ask(colour::Yellow, "D)elete, F)orward, R)eply, S)ave, T)OC, #), E)nter a Message, Q)uit : ");
    stepBack_ = false;
    return Command(s_.WaitKey(), n, message);
  }

  ShownMessage Show(std::vector<std::string> lines) {
    ShownMessage m;
    m.lines = std::move(lines);
    int pageCount = 1;
    bool showing = true;
    bool skipNext = false;
    for (const std::string& line : m.lines) {
      if (Contains(line, AppendMark)) m.seenAppend = true;
      if (StartsWith(line, MessageStartText) && Contains(line, ReadMark)) m.alreadyRead = true;
      if (EndsMessage(line) && !m.seenAppend) m.holdsSeveral = true;
      if (StartsWith(line, "--* From: ")) m.replyName = Cut(line.substr(10), 75);
      if (skipNext) {  // the line after a "---" line is read, not shown
        skipNext = false;
        continue;
      }
      if (StartsWith(line, "---")) skipNext = true;
      if (!showing || StartsWith(line, AppendMark)) continue;
      s_.Colour(StartsWith(line, ">") ? colour::Green : colour::Cyan);
      s_.Line(line);
      s_.Colour(colour::LightGrey);
      if (++pageCount < PausePageCount) continue;
      s_.FlushInput();
      s_.Ask(colour::LightRed, "Press [" + std::string(EnterGlyph) +
                                   "] to proceed with this message, A to ABORT: ");
      const char key = s_.WaitKey();
      s_.Write("\r" + std::string(56, ' ') + "\r");
      pageCount = 1;
      if (key == 'A') showing = false;
    }
    return m;
  }

  // A slot of several messages goes into single slots, and the walk begins
  // again. A full library cannot take them: the walk ends rather than show
  // the slot again and again.
  Next Split(int n) {
    const LibraryCopyResult copied =
        CopyToLibrary(s_.host(), SlotName(n), false, [this](std::string_view t) { s_.Write(t); });
    if (!copied.SourceDeleted) {
      s_.Line();
      s_.Line(" Message #" + std::to_string(n) +
              " holds several messages and the library has no room to split it.");
      return Next::End;
    }
    if (!WriteToc(s_.host(), [this](std::string_view t) { s_.Write(t); })) s_.ExitProgram(1);
    s_.ClearScreen();
    return Next::Restart;
  }

  // Under the node lock: the slot still holds what was shown (another
  // program may have compacted the library meanwhile).
  bool StillShown(int n, const ShownMessage& m) {
    if (SlotHolds(n, m.lines)) return true;
    s_.Line(" Message #" + std::to_string(n) + " has changed meanwhile; it is left as it is.");
    return false;
  }

  // The slot's lines are these, read as ReadSlot reads them.
  bool SlotHolds(int n, const std::vector<std::string>& lines) {
    auto file = s_.host().fs.OpenText(SlotName(n));
    if (!file) return false;
    std::string line;
    for (const std::string& expected : lines)
      if (!file->ReadLine(line, WholeLine) || line != expected) return false;
    return !file->ReadLine(line, WholeLine);
  }

  // The first line gets "  [READ] " ("[READ] " when empty); an empty first
  // line with more after it is dropped and the second marked instead.
  // The commands that follow work on the slot as it is now.
  void MarkAsRead(int n, ShownMessage& m) {
    if (m.lines.empty()) return;
    NodeLockGuard lock(s_.host());
    if (!StillShown(n, m)) return;
    std::size_t first = 0;
    if (m.lines[0].empty() && m.lines.size() > 1) first = 1;
    if (Contains(m.lines[first], ReadMark)) return;
    std::string markedLine = MarkedAsRead(m.lines[first]);
    auto file = s_.host().fs.Replace(SlotName(n));
    if (!file) return;
    file->WriteLine(markedLine);
    for (std::size_t i = first + 1; i < m.lines.size(); ++i) file->WriteLine(m.lines[i]);
    // A slot that cannot be marked keeps its text.
    if (!file->Commit()) return;
    m.lines[first] = std::move(markedLine);
    if (first > 0) m.lines.erase(m.lines.begin());
  }

  void StatusLine(int n) {
    s_.Colour(colour::LightRed);
    s_.Write("Your Kivran Library contains ");
    s_.Colour(colour::White);
    s_.Write(std::to_string(activeCount_));
    s_.Colour(colour::LightRed);
    s_.Write(" active messages.  This is message #");
    s_.Colour(colour::White);
    s_.Line(std::to_string(n) + ".");
    s_.Colour(colour::LightGrey);
  }

  // The message leaves the walk (D and S).
  Next Removed(int n) {
    --activeCount_;
    present_[static_cast<std::size_t>(n)] = false;
    lastRead_ = n - 1;
    // The end of the walk keeps that: the next reader begins before it.
    shownSlot_ = n - 1;
    return activeCount_ <= 0 ? Next::End : Next::Slot;
  }

  bool DeleteShown(int n, const ShownMessage& m) {
    NodeLockGuard lock(s_.host());
    return StillShown(n, m) && s_.host().fs.Delete(SlotName(n));
  }

  // S)ave: the entry is whole in KIVRAN.LIB before the slot goes.
  enum class Saved { Done, NoLibrary, Kept };
  Saved Save(int n, const ShownMessage& m) {
    NodeLockGuard lock(s_.host());
    if (!StillShown(n, m)) return Saved::Kept;
    auto library = OpenLibraryForAppending(s_.host().fs, OwnLibraryFile);
    if (!library) return Saved::NoLibrary;
    for (const std::string& line : m.lines) library->WriteLine(line);
    WriteLibraryTerminator(*library);
    if (!library->Commit()) return Saved::NoLibrary;
    return s_.host().fs.Delete(SlotName(n)) ? Saved::Done : Saved::Kept;
  }

  void Forward(const ShownMessage& m) {
    auto copy = s_.host().fs.Create(ForwardFileName);
    if (!copy) {
      s_.Line(PadRight(" Unable to open temporary file.", 65));
      s_.ExitProgram(1);
    }
    for (const std::string& line : m.lines)
      if (!Contains(line, AppendMark)) copy->WriteLine(line);
    copy->Close();
    s_.ClearScreen();
    entry_.SetForwardMode(true);
    entry_.EnterMessage();
    entry_.SetForwardMode(false);
    s_.host().fs.Delete(ForwardFileName);
    s_.ClearScreen();
    s_.ShowBanner();
  }

  Next Command(char key, int n, const ShownMessage& m) {
    switch (key) {
      case 'T': {
        const bool stopped = ShowToc(s_);
        s_.Line();
        if (!stopped) {
          s_.FlushInput();
          s_.Ask(colour::LightRed, "Press SPACE BAR to proceed: ");
          s_.WaitKey();
        }
        s_.ClearScreen();
        return Next::SameSlot;
      }
      case '#': {
        s_.Line();
        s_.Ask(colour::Yellow, "Jump to which message number: ");
        startSlot_ = std::clamp(NumberOfAnswer(s_.ReadLine()), 1, LibrarySlotCount);
        s_.ClearScreen();
        s_.ShowBanner();
        stepBack_ = true;
        return Next::NewPass;
      }
      case 'F':
        s_.Line();
        Forward(m);
        return Next::SameSlot;
      case 'S': {
        s_.Line();
        const Saved saved = Save(n, m);
        if (saved == Saved::NoLibrary) return Next::SameSlot;
        if (saved == Saved::Kept) return Next::Slot;
        const Next next = Removed(n);
        if (next == Next::End) return next;
        s_.ClearScreen();
        s_.ShowBanner();
        return Next::Slot;
      }
      case 'D': {
        s_.Line();
        if (!DeleteShown(n, m)) return Next::Slot;
        const Next next = Removed(n);
        if (next == Next::End) return next;
        s_.ClearScreen();
        return Next::Slot;
      }
      case 'R':
        s_.Line();
        s_.ClearScreen();
        s_.ShowBanner();
        entry_.ClearReplyAndForward();
        entry_.SetReplyName(m.replyName);
        entry_.EnterMessage();
        entry_.SetReplyName("");
        if (!WriteToc(s_.host(), [this](std::string_view t) { s_.Write(t); })) s_.ExitProgram(1);
        s_.ClearScreen();
        return Next::Slot;
      case 'Q':
      case 'E':
        s_.Line();
        return Next::End;
      default:
        s_.Line();
        lastRead_ = n;
        return Next::Slot;
    }
  }

  Session& s_;
  MessageEntry& entry_;
  int activeCount_ = 0;
  std::array<bool, LibrarySlotCount + 1> present_{};
  int startSlot_ = 1;
  bool stepBack_ = true;
  int shownSlot_ = 0;
  // Where the next library mode begins, as the caller's keys left it; put
  // into LASTREAD.TVO when the walk ends, however it ends, not at each key.
  std::optional<int> lastRead_;
  bool ended_ = false;
};

}  // namespace

void LibraryMode(Session& s, MessageEntry& entry) {
  s.ClearScreen();
  Walk(s, entry).Run();
  if (!WriteToc(s.host(), [&s](std::string_view t) { s.Write(t); })) s.ExitProgram(1);
  s.Line();
}

}  // namespace talvo::remote
