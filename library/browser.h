#pragma once
// The M mode: paging through the messages of one library file, searching it,
// running a DOS command on it and retrieving messages from it into the
// message library. The browser never writes to a library file.
//
// The browser moves between three steps: opening the library at its start,
// showing the next message, and the menu, where a command key leads to the
// next step. Each command lives in its own file (browser_*.cpp).

#include <string>
#include <string_view>
#include <vector>

#include "core/library_file.h"
#include "platform/host.h"

namespace talvo::library {

enum class DisplayMode { Index, Verbose };

class LibraryBrowser {
 public:
  explicit LibraryBrowser(Host& host) : host_(host), console_(host.console) {}

  // Browses the library named by the argument, or asks for one when it is
  // empty. Returns when the user quits; an empty answer to a question for a
  // library name ends the program with exit code 0.
  void Browse(std::string_view argument);

  // INDEX mode shows this many lines of a message; paging prompts come after
  // this many lines; at most this many lines of a message are held.
  static constexpr int IndexLines = 20;
  static constexpr int PageLines = 22;
  static constexpr std::size_t HeldLineCount = 110;
  static constexpr std::size_t HeldLineLength = 78;

 private:
  enum class Step { OpenAtStart, ShowNext, Menu, Quit };

  // browser.cpp
  Step OpenAtStart();
  Step Menu();
  Step Command(int key);
  Step NowAtStart();      // S, and after D)OS and E)ntire retrieval
  Step ChooseLibrary();   // L
  void TakeLibraryName(std::string_view answer);
  // Asks for a library name; an empty answer ends the program.
  void AskForLibrary();

  // browser_display.cpp
  Step ShowNextMessage();
  Step ShowHeldMessage();  // C, and M after switching the mode
  // Reads one line of the message, counts it and holds it.
  void ReadMessageLine(std::string& line, bool firstOfMessage);
  // Reads the rest of the message without showing it.
  void ReadOnToEnd(std::string& lastLine);
  void ShowMessageLine(std::string_view line);
  // "-- MORE (Y/n) --"; false when the answer is N.
  bool AskForMore();
  void WriteSeparatorAndStatistics();

  // browser_find.cpp
  Step Find();
  // False when the user quits the search at the pause.
  bool PauseIfKeyPressed();

  // browser_help.cpp
  Step Help();

  // browser_dos.cpp
  Step DosCommand();

  // browser_retrieve.cpp
  Step Retrieve();

  Host& host_;
  Console& console_;
  std::string currentLibrary_;  // ".LIB" included; empty when none is chosen
  LibraryFileReader library_;
  std::vector<std::string> heldLines_;
  int screenLines_ = 0;
  // Wider than the suite's 16-bit numbers: a large library has far more lines.
  long messageNumber_ = 0;
  long lineNumber_ = 1;
  DisplayMode displayMode_ = DisplayMode::Index;
  bool fastDisplay_ = true;
};

// The M mode with the second command-line parameter (possibly empty).
void BrowseLibrary(Host& host, std::string_view argument);

// The colour a message line is shown in: 7 for the header and trailer lines,
// 2 for quoted lines, 3 for the rest.
int MessageLineColour(std::string_view line);

}  // namespace talvo::library
