#include "remote/main_menu.h"

#include <string>

#include "core/text.h"
#include "remote/library_mode.h"

namespace talvo::remote {

namespace {

constexpr int QuitWaitMs = 3000;

void ShowWelcome(Session& s) {
  ConfigSettings& c = s.config();
  s.ClearScreen();
  s.ShowBanner();
  s.Line();
  s.Colour(colour::White);
  s.Line("Welcome to the TALVO Remote Message System.   You may review your Library");
  s.Line("or enter messages. To take action just press the letter shown on the menu ");
  s.Line("below corresponding to your selection.");
  s.Colour(colour::LightGrey);
  s.Line();
  // The blanks that centring put behind the name stay.
  c.SystemName = TrimLeft(c.SystemName);
  s.Line();
  s.Line();
  s.Colour(colour::Cyan);
  s.Line("System Name         : " + c.SystemName);
  s.Line("System Operator     : " + c.SysopName);
  s.Line("System Address      : " + c.NetText + "/" + c.NodeText);
  s.Line("Kivran Directory    : " + c.FlashArea);
  s.Line("Inbound Directory   : " + c.InboundArea);
  s.Colour(colour::LightGrey);
  s.Line();
  s.Line();
  s.Line();
  s.StampDate();
  s.FlushInput();
  s.Colour(colour::White);
  s.Line("Current Date/Time:   " + s.run().DateText);
  s.Colour(colour::LightGrey);
  s.Line();
  s.Ask(colour::Yellow, "E)nter Message,  L)ibrary Mode,  T)able of Contents,  Q)uit  : ");
}

}  // namespace

void MainMenu(Session& s, MessageEntry& entry) {
  for (;;) {
    ShowWelcome(s);
    const char key = s.WaitKey();
    if (key == 'Q') break;
    if (key == 'T') {
      const bool stopped = ShowToc(s);
      s.FlushInput();
      if (!stopped) {
        s.Ask(colour::LightRed, "Press SPACE BAR to proceed: ");
        s.WaitKey();
      }
    } else if (key == 'L') {
      LibraryMode(s, entry);
      // Leaving library mode with E leads into message entry at once.
      if (s.run().LastKey == 'E') {
        entry.ClearReplyAndForward();
        s.ClearScreen();
        entry.EnterMessages();
      }
    } else if (key == 'E') {
      entry.ClearReplyAndForward();
      s.ClearScreen();
      entry.EnterMessages();
    }
  }
  s.Line();
  s.Line();
  s.Line("Thanks for using the TALVO Remote Message System...");
  s.Line();
  s.FlushOutput();
  if (s.Remote()) s.host().console.Delay(QuitWaitMs);
  s.ExitProgram(0);
}

}  // namespace talvo::remote
