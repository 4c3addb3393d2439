#include "platform/testing/virtual_console.h"

#include <gtest/gtest.h>

#include "platform/exit.h"
#include "platform/testing/fake_host.h"

namespace talvo {
namespace {

TEST(VirtualConsole, WritesCellsInTheirColoursAndKeepsATranscript) {
  VirtualConsole screen;
  screen.GotoXY(10, 5);
  screen.SetColour(colour::Yellow, colour::Blue);
  screen.Write("Hi");
  screen.SetForeground(colour::LightRed + 128);  // the blink bit is dropped
  screen.Write("\x11\xC4\xC4\xD9");
  EXPECT_EQ(screen.RowTrimmed(5), "         Hi\x11\xC4\xC4\xD9");
  EXPECT_EQ(screen.RowText(5).size(), 80u);
  EXPECT_EQ(screen.Cell(10, 5).character, 'H');
  EXPECT_EQ(screen.Cell(10, 5).foreground, colour::Yellow);
  EXPECT_EQ(screen.Cell(10, 5).background, colour::Blue);
  EXPECT_EQ(screen.Cell(12, 5).foreground, colour::LightRed);
  EXPECT_EQ(screen.Cell(9, 5).foreground, colour::LightGrey);
  EXPECT_EQ(screen.WhereX(), 16);
  EXPECT_EQ(screen.RowOf("Hi"), 5);
  EXPECT_EQ(screen.Transcript(), "Hi\x11\xC4\xC4\xD9");
}

TEST(VirtualConsole, CarriageReturnLineFeedBackspaceAndWrap) {
  VirtualConsole screen;
  screen.Write("abc\bX\rY\nZ");
  EXPECT_EQ(screen.RowTrimmed(1), "YbX");
  EXPECT_EQ(screen.RowTrimmed(2), " Z");
  screen.Write("\r\b\b");  // never left of column 1
  EXPECT_EQ(screen.WhereX(), 1);
  screen.GotoXY(79, 3);
  screen.Write("123");
  EXPECT_EQ(screen.RowText(3).substr(78), "12");
  EXPECT_EQ(screen.RowTrimmed(4), "3");
  EXPECT_EQ(screen.WhereX(), 2);
  EXPECT_EQ(screen.WhereY(), 4);
  screen.Write("\a");
  EXPECT_EQ(screen.Bells(), 1);
  EXPECT_EQ(screen.RowTrimmed(4), "3");
}

TEST(VirtualConsole, ScrollsAtTheBottomWithTheCurrentBackground) {
  VirtualConsole screen;
  for (int i = 1; i <= 25; ++i) screen.WriteLine("line " + std::to_string(i));
  EXPECT_EQ(screen.RowTrimmed(1), "line 2");
  EXPECT_EQ(screen.RowTrimmed(24), "line 25");
  EXPECT_EQ(screen.RowTrimmed(25), "");
  EXPECT_EQ(screen.WhereY(), 25);
  screen.SetBackground(colour::Red);
  screen.GotoXY(80, 25);
  screen.Write("x");  // the last cell: wraps and scrolls
  EXPECT_EQ(screen.RowText(24)[79], 'x');
  EXPECT_EQ(screen.Cell(1, 25).background, colour::Red);
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 25);
  EXPECT_EQ(screen.TranscriptLines().front(), "line 1");
  EXPECT_EQ(screen.TranscriptLines().size(), 26u);
}

TEST(VirtualConsole, ClearsInTheCurrentColours) {
  VirtualConsole screen;
  screen.Write("some text");
  screen.SetColour(colour::White, colour::Blue);
  screen.GotoXY(5, 1);
  screen.ClearToEndOfLine();
  EXPECT_EQ(screen.RowTrimmed(1), "some");
  EXPECT_EQ(screen.Cell(5, 1).background, colour::Blue);
  EXPECT_EQ(screen.Cell(4, 1).background, colour::Black);
  EXPECT_EQ(screen.WhereX(), 5);
  screen.GotoXY(3, 3);
  screen.ClearScreen();
  EXPECT_EQ(screen.ScreenText(), "");
  EXPECT_EQ(screen.Cell(80, 25).background, colour::Blue);
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 1);
  screen.GotoXY(0, 5);
  screen.GotoXY(81, 5);
  EXPECT_EQ(screen.WhereY(), 1);
}

TEST(VirtualConsole, KeysComeFromTheQueueAndAnEmptyQueueEndsTheProgram) {
  VirtualConsole screen;
  screen.PushKeys("y");
  screen.PushExtended(key::Up);
  screen.PushKey(key::Escape);
  EXPECT_TRUE(screen.KeyPressed());
  EXPECT_EQ(screen.ReadKey(), 'y');
  EXPECT_EQ(screen.ReadKey(), 0);
  EXPECT_EQ(screen.ReadKey(), key::Up);
  EXPECT_EQ(screen.ReadKey(), key::Escape);
  EXPECT_FALSE(screen.KeyPressed());
  EXPECT_EQ(ExitCodeOf([&] { screen.ReadKey(); }), 1);
  EXPECT_EQ(ExitCodeOf([&] { screen.ReadLine(10); }), 1);
}

TEST(VirtualConsole, ReadLineEchoesEditsAndKeepsMaxLength) {
  VirtualConsole screen;
  screen.Write("Name: ");
  screen.PushKeys("Jo\bohnny");
  screen.PushExtended(key::Left);  // ignored
  screen.PushLine("!");
  EXPECT_EQ(screen.ReadLine(5), "Johnn");
  EXPECT_EQ(screen.RowTrimmed(1), "Name: Johnn");
  EXPECT_EQ(screen.WhereX(), 12);  // Enter is not echoed
  screen.PushLine("");
  EXPECT_EQ(screen.ReadLine(5), "");
}

TEST(VirtualConsole, TypedAheadKeysAreDiscardedQueuedAnswersAreNot) {
  VirtualConsole screen;
  screen.PushTypedAhead("zz");
  screen.PushKeys("Q");
  screen.DiscardWaitingKeys();
  EXPECT_EQ(screen.Discards(), 1);
  EXPECT_EQ(screen.ReadKey(), 'Q');
}

TEST(VirtualConsole, RefillAnswersWhatTheScreenAsks) {
  VirtualConsole screen;
  screen.WhenKeysRunOut([](VirtualConsole& s) {
    if (s.ShowsText("Proceed")) s.PushKeys("Y");
  });
  screen.Write("Proceed (y/N) : ");
  EXPECT_EQ(screen.ReadKey(), 'Y');
  screen.ClearScreen();
  EXPECT_EQ(ExitCodeOf([&] { screen.ReadKey(); }), 1);
}

TEST(VirtualConsole, RecordsDelaysTonesAndCursorShape) {
  VirtualConsole screen;
  screen.StartTone(880);
  screen.Delay(150);
  screen.StopTone();
  screen.SetCursorShape(CursorShape::Block);
  EXPECT_EQ(screen.Tones(), std::vector<int>{880});
  EXPECT_EQ(screen.Delays(), std::vector<int>{150});
  EXPECT_EQ(screen.ToneStops(), 1);
  EXPECT_EQ(screen.Shape(), CursorShape::Block);
}

TEST(FakeHost, BundlesTheDoublesIntoAHost) {
  FakeHost h;
  h.env.Set("COMSPEC", "C:\\COMMAND.COM");
  h.console.PushLine("ok");
  Host& host = h.host();
  EXPECT_EQ(host.env.Get("COMSPEC"), "C:\\COMMAND.COM");
  EXPECT_EQ(host.clock.Now().year, 1991);
  EXPECT_EQ(host.clock.Now().minute, 7);
  host.commands.Run("DIR");
  EXPECT_EQ(h.commands.commands(), std::vector<std::string>{"DIR"});
  EXPECT_EQ(host.console.ReadLine(10), "ok");
  EXPECT_EQ(&host.fs, &HostFileSystem());
}

}  // namespace
}  // namespace talvo
