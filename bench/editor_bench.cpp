// The editor measured in the bench's own process: keys go through the
// virtual console as they do in the editor's tests, and a full screen goes
// through the terminal console into a pipe, whose bytes are counted.

#include "bench/editor_bench.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "editor/edit_buffer.h"
#include "editor/editor_screen.h"
#include "editor/program.h"
#include "platform/terminal_console.h"
#include "platform/testing/fake_host.h"

namespace {

namespace fs = std::filesystem;
using namespace talvo;

constexpr int TypedKeys = 10000;
constexpr double KeyGoalMicroseconds = 50;
constexpr double BytesGoal = 3;

// A line of words filling columns 1 to 68 exactly.
std::string FullLine(int number) {
  std::string line = "Line " + std::to_string(number) + " of words that fill the editor's line";
  while (line.size() < 68) line += " word";
  line.resize(68);
  if (line.back() == ' ') line.back() = 'x';
  return line;
}

// Every line is full to column 68, so each character typed at the start of
// line 1 carries a byte down every line to line 99, where it is dropped and
// insert mode ends; Ins turns it on again and Home goes back to column 1.
double MicrosecondsPerKey(const std::string& dir) {
  fs::create_directories(dir);
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  {
    std::ofstream file("FULL.TXT", std::ios::binary);
    for (int line = 1; line <= 100; ++line) file << FullLine(line) << "\r\n";
  }
  FakeHost h;
  h.console.PushKeys("N");  // no text appended
  int typed = 0;
  h.console.WhenKeysRunOut([&typed](VirtualConsole& console) {
    console.ClearTranscript();  // what the keys drew is not kept
    if (typed == TypedKeys) {
      console.PushExtended(key::AltQ);
      console.PushKeys("N");
      return;
    }
    for (int i = 0; i < 100 && typed < TypedKeys; ++i, ++typed) {
      console.PushExtended(key::Insert);
      console.PushKeys("k");
      console.PushExtended(key::Home);
    }
  });
  const auto start = std::chrono::steady_clock::now();
  ExitCodeOf([&h] { editor::Run(h.host(), {"FULL.TXT"}); });
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  fs::current_path(previous);
  return spent.count() / TypedKeys;
}

// The whole screen built and the window drawn on the terminal console, as
// after Alt-R on a full page.
std::size_t BytesOfFullScreen() {
  int out[2];
  int in[2];
  if (pipe(out) != 0 || pipe(in) != 0) return 0;
  fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
  std::size_t bytes = 0;
  {
    TerminalConsole console(in[0], out[1]);
    editor::EditBuffer buffer;
    for (int line = 1; line <= 100; ++line) buffer.SetText(line, FullLine(line) + "ab");
    editor::EditorState state;
    editor::EditorScreen screen(console);
    screen.Build();
    screen.DrawWindow(buffer, state, true);
    screen.DrawStatus(state);
    screen.PlaceCursor(state);
    console.Flush();
    char chunk[65536];
    ssize_t n;
    while ((n = read(out[0], chunk, sizeof chunk)) > 0) bytes += static_cast<std::size_t>(n);
  }
  for (const int fd : {out[0], out[1], in[0], in[1]}) close(fd);
  return bytes;
}

}  // namespace

bool BenchEditor(const std::string& work) {
  double best = 1e9;
  for (int round = 0; round < 3; ++round)
    best = std::min(best, MicrosecondsPerKey(work + "/editor-" + std::to_string(round)));
  const std::size_t bytes = BytesOfFullScreen();
  const double cells = 80.0 * 25.0;
  const bool keyOk = best < KeyGoalMicroseconds;
  const bool bytesOk = bytes > 0 && bytes / cells <= BytesGoal;
  std::printf("%-40s %8.2f us per key with a cascade down 98 lines (goal < %.0f us)%s\n",
              "TALVOEDT, 10,000 keys into a full text", best, KeyGoalMicroseconds, keyOk ? "" : "  MISSED");
  std::printf("%-40s %8zu bytes for 2,000 cells, ratio %4.2f (goal <= %.0f)%s\n",
              "TALVOEDT, one full screen to a terminal", bytes, bytes / cells, BytesGoal,
              bytesOk ? "" : "  MISSED");
  std::fflush(stdout);
  return keyOk && bytesOk;
}
