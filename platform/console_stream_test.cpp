// The terminal and plain consoles, driven through pipes: what they write, the
// cursor they keep, and keys from piped input.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/exit.h"
#include "platform/plain_console.h"
#include "platform/terminal_console.h"
#include "platform/testing/fake_host.h"
#include "platform/testing/virtual_console.h"

namespace talvo {
namespace {

// A pipe whose ends close with it.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    read = fds[0];
    write = fds[1];
    fcntl(read, F_SETFL, fcntl(read, F_GETFL) | O_NONBLOCK);
  }
  ~Pipe() {
    CloseWrite();
    if (read >= 0) close(read);
  }
  void CloseWrite() {
    if (write >= 0) close(write);
    write = -1;
  }
  // Everything that has arrived so far.
  std::string Drain() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(read, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }
};

template <typename ConsoleType>
class PipedConsole {
 public:
  // Keys come from `input`, then the input ends (unless keepOpen).
  explicit PipedConsole(std::string_view input = {}, bool keepOpen = false) {
    if (!input.empty() && ::write(in_.write, input.data(), input.size()) < 0) ADD_FAILURE() << "write";
    if (!keepOpen) in_.CloseWrite();
    console_ = std::make_unique<ConsoleType>(in_.read, out_.write);
  }
  ConsoleType& operator*() { return *console_; }
  ConsoleType* operator->() { return console_.get(); }
  // What the console has written, after a Flush.
  std::string Written() {
    console_->Flush();
    return out_.Drain();
  }
  // What has reached the output, without a Flush.
  std::string Arrived() { return out_.Drain(); }
  // Ends the console (as at exit) and returns what it wrote last.
  std::string Close() {
    console_.reset();
    return out_.Drain();
  }

 private:
  Pipe in_, out_;
  std::unique_ptr<ConsoleType> console_;
};

TEST(ColourSequence, DosColoursHaveTheirAnsiLook) {
  const struct {
    int fg, bg;
    const char* sequence;
  } cases[] = {
      {0, 0, "\x1b[30;40m"},  {1, 0, "\x1b[34;40m"},  {2, 0, "\x1b[32;40m"},
      {3, 0, "\x1b[36;40m"},  {4, 0, "\x1b[31;40m"},  {5, 0, "\x1b[35;40m"},
      {6, 0, "\x1b[33;40m"},  {7, 0, "\x1b[37;40m"},  {8, 0, "\x1b[90;40m"},
      {9, 0, "\x1b[94;40m"},  {12, 0, "\x1b[91;40m"}, {14, 1, "\x1b[93;44m"},
      {15, 4, "\x1b[97;41m"}, {7, 6, "\x1b[37;43m"},  {10, 3, "\x1b[92;46m"},
      // As on DOS: the blink bit and high background bits are cut away.
      {14 + 128, 9, "\x1b[93;44m"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColourSequence(c.fg, c.bg), c.sequence) << c.fg << "/" << c.bg;
}

TEST(TerminalConsole, ShowsCp437AsUtf8InTheTerminalsColoursUntilOneIsChosen) {
  PipedConsole<TerminalConsole> console;
  console->Write("Enter \x11\xC4\xC4\xD9 \x03");
  EXPECT_EQ(console.Written(), "Enter \u25C4\u2500\u2500\u2518 \u2665");
  console->SetColour(14, 1);
  console->Write("A");
  console->SetForeground(14);
  console->Write("B\r\n");
  console->SetBackground(4);
  console->Write("C");
  EXPECT_EQ(console.Written(), "\x1b[93;44mAB\r\n\x1b[93;41mC");
}

TEST(TerminalConsole, CursorMovesClearsAndShapes) {
  PipedConsole<TerminalConsole> console;
  console->ClearScreen();
  console->GotoXY(10, 5);
  console->ClearToEndOfLine();
  console->GotoXY(81, 5);  // off the screen: ignored
  console->GotoXY(3, 0);
  EXPECT_EQ(console->WhereX(), 10);
  EXPECT_EQ(console->WhereY(), 5);
  console->SetCursorShape(CursorShape::Hidden);
  console->SetCursorShape(CursorShape::Block);
  console->SetCursorShape(CursorShape::Underline);
  console->ClearScreen();
  EXPECT_EQ(console.Written(),
            "\x1b[1;25r\x1b[H\x1b[2J\x1b[5;10H\x1b[K\x1b[?25l\x1b[?25h\x1b[1 q\x1b[?25h\x1b[3 q"
            "\x1b[H\x1b[2J");
  EXPECT_EQ(console->WhereX(), 1);
  EXPECT_EQ(console->WhereY(), 1);
}

TEST(TerminalConsole, WrapsAtColumn80AndScrollsAtTheBottomAsDosDoes) {
  PipedConsole<TerminalConsole> console;
  console->GotoXY(79, 3);
  console->Write("abc");
  EXPECT_EQ(console->WhereX(), 2);
  EXPECT_EQ(console->WhereY(), 4);
  console->Write("\b\b\bx");  // no further left than column 1
  EXPECT_EQ(console.Written(), "\x1b[3;79Hab\r\nc\bx");
  console->GotoXY(80, 25);
  console->Write("z\n");
  EXPECT_EQ(console->WhereX(), 1);
  EXPECT_EQ(console->WhereY(), 25);
}

TEST(TerminalConsole, GivesTheTerminalItsLookBackWhenDone) {
  const std::string reset = "\x1b[0m\x1b[?25h\x1b[0 q\x1b" "7\x1b[r\x1b" "8";
  {
    PipedConsole<TerminalConsole> console;
    console->Write("plain text only");
    EXPECT_EQ(console.Close(), "plain text only");
  }
  {
    PipedConsole<TerminalConsole> console;
    console->SetColour(15, 1);
    console->SetCursorShape(CursorShape::Hidden);
    console->Write("x");
    EXPECT_EQ(console.Close(), "\x1b[?25l\x1b[97;44mx" + reset);
  }
}

// Sets an environment variable for the life of a test block.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(TerminalConsole, WritesNoColourWithNoColorOrADumbTerminal) {
  const struct {
    const char* name;
    const char* value;
  } settings[] = {{"NO_COLOR", "1"}, {"NO_COLOR", ""}, {"TERM", "dumb"}};
  for (const auto& setting : settings) {
    SCOPED_TRACE(std::string(setting.name) + "=" + setting.value);
    ScopedVariable noColor("NO_COLOR", nullptr);
    ScopedVariable set(setting.name, setting.value);
    PipedConsole<TerminalConsole> console;
    console->SetColour(14, 1);
    console->Write("A\r\n");
    console->SetForeground(12);
    console->Write("B");
    EXPECT_EQ(console.Close(), "A\r\nB");
  }
  ScopedVariable noColor("NO_COLOR", nullptr);
  ScopedVariable term("TERM", "xterm");
  PipedConsole<TerminalConsole> console;
  console->SetColour(14, 1);
  console->Write("A");
  EXPECT_EQ(console.Written(), "\x1b[93;44mA");
}

TEST(TerminalConsole, EndsAnOpenLineWhenTheProgramEnds) {
  PipedConsole<TerminalConsole> console;
  console->Write("Request File: ");
  console->FinishOutput();
  console->FinishOutput();  // once only
  console->Write("done\r\n");
  console->FinishOutput();
  EXPECT_EQ(console.Close(), "Request File: \r\ndone\r\n");
}

TEST(PlainConsole, WritesTheBytesUnchangedAndNoSequences) {
  PipedConsole<PlainConsole> console;
  console->SetColour(14, 1);
  console->ClearScreen();
  console->GotoXY(10, 5);
  console->ClearToEndOfLine();
  console->SetCursorShape(CursorShape::Block);
  console->StartTone(440);
  console->StopTone();
  console->Write("Enter \x11\xC4\xC4\xD9\x1b\x07\r\n");
  console->WriteLine("next");
  EXPECT_EQ(console.Close(), "Enter \x11\xC4\xC4\xD9\x1b\x07\r\nnext\r\n");
}

TEST(PlainConsole, KeepsTheCursorPosition) {
  PipedConsole<PlainConsole> console;
  console->GotoXY(10, 5);
  console->Write("abc");
  EXPECT_EQ(console->WhereX(), 13);
  EXPECT_EQ(console->WhereY(), 5);
  console->Write("\r\n\n");
  EXPECT_EQ(console->WhereX(), 1);
  EXPECT_EQ(console->WhereY(), 7);
  console->Write(std::string(85, '-'));
  EXPECT_EQ(console->WhereX(), 6);
  EXPECT_EQ(console->WhereY(), 8);
  console->ClearScreen();
  EXPECT_EQ(console->WhereX(), 1);
  EXPECT_EQ(console->WhereY(), 1);
}

// Lines written together give the bytes and the cursor that writing them one
// by one gives: short runs and runs of a screen's rows and more, lines with
// bytes that move the cursor and lines longer than a row, from anywhere.
TEST(PlainConsole, LinesWrittenTogetherAreLinesWrittenOneByOne) {
  unsigned seed = 31;
  const auto random = [&seed](unsigned below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  const std::string pieces[] = {"a", "word ", "\b", "\r", "\x07", "\t", "\xDB",
                                std::string(1, '\0'), std::string(90, '-')};
  for (int round = 0; round < 200; ++round) {
    const int column = 1 + static_cast<int>(random(80)), row = 1 + static_cast<int>(random(25));
    const std::size_t count = random(2) ? random(25) : 25 + random(40);
    std::vector<std::string> texts(count);
    std::string lines;
    for (std::string& text : texts) {
      for (unsigned n = random(5); n > 0; --n) text += pieces[random(std::size(pieces))];
      lines += text + "\r\n";
    }
    PipedConsole<PlainConsole> together, alone;
    together->GotoXY(column, row);
    alone->GotoXY(column, row);
    together->WriteLines(lines, count);
    for (const std::string& text : texts) alone->WriteLine(text);
    const std::string where = std::to_string(count) + " lines from " + std::to_string(column) +
                              "," + std::to_string(row);
    ASSERT_EQ(together->WhereX(), alone->WhereX()) << where;
    ASSERT_EQ(together->WhereY(), alone->WhereY()) << where;
    ASSERT_EQ(together.Written(), alone.Written()) << where;
  }
}

TEST(PlainConsole, OutputWaitsForFlushOrAKeyRead) {
  PipedConsole<PlainConsole> console("k");
  console->Write("prompt: ");
  EXPECT_EQ(console.Arrived(), "");
  EXPECT_EQ(console->ReadKey(), 'k');
  EXPECT_EQ(console.Arrived(), "prompt: ");
}

// A listing going by reaches the output in whole 4 KB pages; what follows the
// last page boundary comes with the next look at the keyboard, and a short
// text (a prompt) is never held back.
TEST(PlainConsole, ALongListingIsWrittenInWholePages) {
  PipedConsole<PlainConsole> console("", true);
  console->Write("ab");
  EXPECT_FALSE(console->KeyPressed());
  EXPECT_EQ(console.Arrived(), "ab");
  std::string listing;
  for (int line = 0; listing.size() < 20000; ++line) listing += "line " + std::to_string(line) + "\r\n";
  for (std::size_t at = 0; at < listing.size(); at += 100) console->Write(listing.substr(at, 100));
  EXPECT_FALSE(console->KeyPressed());
  const std::string first = console.Arrived();
  EXPECT_EQ((2 + first.size()) % 4096, 0u) << first.size();
  EXPECT_GT(first.size(), listing.size() - 4096);
  EXPECT_FALSE(console->KeyPressed());
  EXPECT_EQ(first + console.Arrived(), listing);
}

TEST(PipedInput, LineEndsAreOneEnterEach) {
  PipedConsole<PlainConsole> console("Y\r\nn\nhello\r\nab\bc\n");
  EXPECT_EQ(console->ReadKey(), 'Y');
  EXPECT_EQ(console->ReadKey(), key::Enter);
  EXPECT_EQ(console->ReadKey(), 'n');
  EXPECT_EQ(console->ReadKey(), key::Enter);
  EXPECT_EQ(console->ReadLine(20), "hello");
  EXPECT_EQ(console->ReadLine(20), "ac");
  EXPECT_EQ(console.Written(), "helloab\b \bc");
}

TEST(PipedInput, LineKeepsAtMostMaxLength) {
  PipedConsole<PlainConsole> console("abcdef\nxy\n");
  EXPECT_EQ(console->ReadLine(3), "abc");
  EXPECT_EQ(console->ReadLine(3), "xy");
  EXPECT_EQ(console.Written(), "abcxy");
}

TEST(PipedInput, EndOfInputEndsTheProgramWithCode1) {
  PipedConsole<PlainConsole> keys("a");
  EXPECT_EQ(keys->ReadKey(), 'a');
  EXPECT_FALSE(keys->KeyPressed());  // no key will come: a delay runs its full time
  EXPECT_EQ(ExitCodeOf([&] { keys->ReadKey(); }), 1);

  PipedConsole<PlainConsole> line("half a line");
  EXPECT_EQ(ExitCodeOf([&] { line->ReadLine(80); }), 1);

  PipedConsole<PlainConsole> empty("");
  EXPECT_EQ(ExitCodeOf([&] { empty->ReadLine(80); }), 1);
}

TEST(PipedInput, KeyPressedPeeksAndAnswersAreNotTypedAhead) {
  PipedConsole<PlainConsole> waiting("", /*keepOpen=*/true);
  EXPECT_FALSE(waiting->KeyPressed());

  PipedConsole<PlainConsole> console("YN");
  EXPECT_TRUE(console->KeyPressed());
  EXPECT_TRUE(console->KeyPressed());
  console->DiscardWaitingKeys();
  EXPECT_EQ(console->ReadKey(), 'Y');
  EXPECT_EQ(console->ReadKey(), 'N');
}

TEST(PipedInput, WaitForKeyWaitsItsTimeReturnsOnAKeyAndAtOnceAtTheEnd) {
  PipedConsole<PlainConsole> waiting("", /*keepOpen=*/true);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(waiting->WaitForKey(40));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));

  PipedConsole<PlainConsole> typed("k");
  EXPECT_TRUE(typed->WaitForKey(5000));
  EXPECT_EQ(typed->ReadKey(), 'k');
  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(typed->WaitForKey(5000));  // the input has ended: no key will come
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
}

TEST(StreamConsole, DelayReallySleeps) {
  PipedConsole<PlainConsole> console;
  const auto start = std::chrono::steady_clock::now();
  console->Delay(30);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

// The plain console moves its cursor over runs of glyphs in one step; it must
// end where the virtual screen, which places every glyph, ends.
TEST(PlainConsole, TracksTheCursorAsTheScreenDoes) {
  const std::string pieces[] = {"x", std::string(79, 'a'), std::string(81, 'b'), "\r", "\n",
                                "\b", "\x07", std::string(1000, 'c'), "\r\n", "\t\x01"};
  unsigned seed = 7;
  for (int round = 0; round < 50; ++round) {
    PipedConsole<PlainConsole> plain;
    VirtualConsole screen;
    for (int step = 0; step < 30; ++step) {
      seed = seed * 1103515245 + 12345;
      const std::string& piece = pieces[(seed >> 16) % std::size(pieces)];
      if ((seed >> 8) & 1) {
        plain->WriteLine(piece);
        screen.WriteLine(piece);
      } else {
        plain->Write(piece);
        screen.Write(piece);
      }
      ASSERT_EQ(plain->WhereX(), screen.WhereX()) << "round " << round << " step " << step;
      ASSERT_EQ(plain->WhereY(), screen.WhereY()) << "round " << round << " step " << step;
    }
    plain.Written();
  }
}

}  // namespace
}  // namespace talvo
