// A small program for the terminal test: draws a coloured text at a position,
// shows the codes of the keys typed until Enter, reads a line, runs a child
// (which records the terminal settings it finds) and ends.

#include <string>

#include "platform/exit.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  return talvo::RunProgram([&] {
    talvo::Host& host = talvo::RealHost();
    talvo::Console& console = host.console;
    console.SetColour(talvo::colour::Yellow, talvo::colour::Blue);
    console.ClearScreen();
    console.SetColour(talvo::colour::LightRed, talvo::colour::Black);
    console.GotoXY(10, 5);
    console.Write("Hello \x11\xC4\xC4\xD9");
    console.SetColour(talvo::colour::LightGrey, talvo::colour::Black);
    console.SetCursorShape(talvo::CursorShape::Hidden);
    console.GotoXY(1, 7);
    console.Write("Keys:");
    for (;;) {
      const int code = console.ReadKey();
      if (code == talvo::key::Enter) break;
      console.Write(" " + std::to_string(code));
    }
    console.GotoXY(1, 8);
    console.SetCursorShape(talvo::CursorShape::Block);
    console.Write("Line: ");
    const std::string line = console.ReadLine(10);
    const int column = console.WhereX();
    console.GotoXY(1, 9);
    console.WriteLine("Got [" + line + "] column " + std::to_string(column));
    if (argc > 1) host.commands.Run(argv[1]);
    console.WriteLine("Bye");
    return 3;
  });
}
