#include "library/browser.h"

#include "core/prompts.h"
#include "core/text.h"
#include "library/library_list.h"
#include "platform/exit.h"

namespace talvo::library {

namespace {
// CurrentLibrary is a text of 13: an 8.3 name and its dot.
constexpr std::size_t LibraryFileNameLength = 13;
constexpr int ModeColumn = 70;
}  // namespace

void BrowseLibrary(Host& host, std::string_view argument) {
  LibraryBrowser browser(host);
  browser.Browse(argument);
}

void LibraryBrowser::Browse(std::string_view argument) {
  if (!argument.empty()) {
    TakeLibraryName(argument);
  } else {
    ListLibraries(host_);
    console_.WriteLine();
    AskForLibrary();
  }
  Step step = OpenAtStart();
  for (;;) {
    switch (step) {
      case Step::OpenAtStart: step = OpenAtStart(); break;
      case Step::ShowNext: step = ShowNextMessage(); break;
      case Step::Menu: step = Menu(); break;
      case Step::Quit: library_.Close(); return;
    }
  }
}

void LibraryBrowser::TakeLibraryName(std::string_view answer) {
  currentLibrary_ =
      Cut(LibraryFileName(Cut(answer, LibraryFileNameLength)), LibraryFileNameLength);
}

void LibraryBrowser::AskForLibrary() {
  Ask(console_, "Name of LIBrary file to use [ENTER = QUIT]: ");
  const std::string answer = ReadAnswerLine(console_, LibraryFileNameLength);
  if (answer.empty()) {
    console_.WriteLine();
    EndProgram(0);
  }
  TakeLibraryName(answer);
}

// A library file that holds no line at all is taken as one that cannot be
// opened: there would be no message to show, and showing the next message
// would open it again without end.
LibraryBrowser::Step LibraryBrowser::OpenAtStart() {
  console_.DiscardWaitingKeys();
  if (!library_.Open(host_.fs, currentLibrary_) || library_.AtEnd()) {
    library_.Close();
    currentLibrary_.clear();
    return Step::Menu;
  }
  lineNumber_ = 1;
  messageNumber_ = 0;
  return Step::ShowNext;
}

LibraryBrowser::Step LibraryBrowser::Menu() {
  console_.DiscardWaitingKeys();
  if (currentLibrary_.empty()) return ChooseLibrary();
  // The mode is shown at the right of the separator line, two rows up.
  const int column = console_.WhereX();
  const int row = console_.WhereY();
  console_.GotoXY(ModeColumn, row - 2);
  console_.SetForeground(colour::LightRed);
  console_.Write(displayMode_ == DisplayMode::Index ? "INDEX" : "VERBOSE");
  console_.GotoXY(column, row);
  Ask(console_,
              "C)urrent, D)OS, F)ind, H)elp, N)ext, L)ib, M)ode, R)etrieve, S)tart, Q)uit: ");
  return Command(ReadAnswerKey(console_));
}

LibraryBrowser::Step LibraryBrowser::Command(int key) {
  switch (key) {
    case 'N':
    case key::Enter: return Step::ShowNext;
    case 'C': return ShowHeldMessage();
    case 'M':
      displayMode_ = displayMode_ == DisplayMode::Index ? DisplayMode::Verbose : DisplayMode::Index;
      return ShowHeldMessage();
    case 'F': return Find();
    case 'H':
    case '?': return Help();
    case 'L': return ChooseLibrary();
    case 'R': return Retrieve();
    case 'D': return DosCommand();
    case 'S':
      library_.Close();
      return NowAtStart();
    case 'Q': return Step::Quit;
    default:
      // The prompt is written again over itself.
      console_.Write("\r");
      return Step::Menu;
  }
}

LibraryBrowser::Step LibraryBrowser::NowAtStart() {
  console_.ClearScreen();
  console_.WriteLine("Now at start of Library File: " + currentLibrary_);
  console_.WriteLine();
  return Step::OpenAtStart;
}

LibraryBrowser::Step LibraryBrowser::ChooseLibrary() {
  console_.ClearScreen();
  ListLibraries(host_);
  AskForLibrary();
  library_.Close();
  return Step::OpenAtStart;
}

}  // namespace talvo::library
