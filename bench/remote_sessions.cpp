// TALVORM: 100 calls back to back over the "stdio" line, each answered
// question by question: a message entered and addressed, then the caller
// hangs up. TALVORM's own CPU time per call is set beside that of cat moving
// the same bytes (what the caller typed and what TALVORM sent back).
//
// Library mode: a caller presses Enter through 100 slots of 20 KB, at every
// page and every message, beside cat of the same slots to the same pipe; and
// the table of contents of 100 entries, shown from the main menu in one pass.

#include "bench/remote_sessions.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/caller_dialogue.h"

namespace talvo::bench {

namespace {

namespace fs = std::filesystem;

constexpr int Sessions = 100;
constexpr double GoalMsAboveBaseline = 5.0;
constexpr long GoalPeakKb = 8 * 1024;

double CpuSeconds(const struct rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A Kivran area with the sample node's settings and node index.
void MakeArea(const std::string& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir + "/IN");
  Write(dir + "/TALVO.OVR", "");
  Write(dir + "/KIVRAN.CFG",
        "SYSTEM Harbour Point\r\nSYSOP Anna Berg\r\nNET 12\r\nNODE 345\r\n"
        "FLASHAREA C:\\\r\nINBOUND C:\\IN\\\r\n");
  Write(dir + "/KIVRAN.IDX",
        "12345.FLS,1-555-0100;2400 Harbour Point\r\n12400.FLS,1-555-0144;9600 Lighthouse Relay\r\n");
}

const std::vector<std::pair<std::string, std::string>> Script{
    {"Q)uit  : ", "E"},          {"    To  : ", "Bob Lee\r"},
    {"    From: ", "\r"},        {":Subj: ", "Tides\r"},
    {"  6:", "High water at six.\r"}, {"  7:", "\r"},
    {"A)bort   : ", "S"},        {"CR=END) : ", "12/400\r"},
    {"(Y/n)      : ", "Y"},      {"]=END) : ", "\r"},
    {"CR=END) : ", "\r"},
    {"(y/N) : ", "N"},           {"(N/y)     : ", "N"},
    {"Q)uit  : ", ""}};

// cat over files of the bytes, its CPU time. The caller's side takes every
// byte before it hangs up: a pipe closed at once would end cat by SIGPIPE at
// its first write, and only its start would be measured.
double CatSeconds(const std::vector<std::string>& files) {
  test::CallerDialogue cat;
  if (!cat.Start("/bin/cat", files, ".", {})) return 0;
  struct rusage usage {};
  const int code = cat.Wait(20000, &usage);
  cat.HangUp();
  return code == 0 ? CpuSeconds(usage) : 0;
}

// cat handed the same pieces one at a time, each sent on only once cat has
// given back the one before and sleeps in its read, as TALVORM sleeps in its
// wait for the caller's key: what the walk's answers cost in themselves.
double CatPiecesSeconds(const std::vector<std::string>& pieces) {
  int toCat[2] = {-1, -1};
  int fromCat[2] = {-1, -1};
  if (::pipe2(toCat, O_CLOEXEC) != 0 || ::pipe2(fromCat, O_CLOEXEC) != 0) return 0;
  const pid_t pid = ::fork();
  if (pid < 0) return 0;
  if (pid == 0) {
    ::dup2(toCat[0], 0);
    ::dup2(fromCat[1], 1);
    ::execl("/bin/cat", "cat", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toCat[0]);
  ::close(fromCat[1]);
  const auto sleeping = [pid] {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all;
    std::getline(stat, all);
    const std::size_t close = all.rfind(')');
    return close != std::string::npos && close + 2 < all.size() && all[close + 2] == 'S';
  };
  bool whole = true;
  char buffer[65536];
  for (const std::string& piece : pieces) {
    while (!sleeping()) std::this_thread::yield();
    std::size_t sent = 0;
    std::size_t back = 0;
    while (whole && back < piece.size()) {
      pollfd p[2] = {{fromCat[0], POLLIN, 0}, {sent < piece.size() ? toCat[1] : -1, POLLOUT, 0}};
      if (::poll(p, 2, 10000) <= 0) whole = false;
      if (whole && (p[1].revents & POLLOUT) != 0) {
        const ssize_t n = ::write(toCat[1], piece.data() + sent,
                                  std::min<std::size_t>(piece.size() - sent, 4096));
        if (n > 0) sent += static_cast<std::size_t>(n);
      }
      if (whole && (p[0].revents & (POLLIN | POLLHUP)) != 0) {
        const ssize_t n = ::read(fromCat[0], buffer, sizeof buffer);
        if (n <= 0) whole = false;
        back += n > 0 ? static_cast<std::size_t>(n) : 0;
      }
    }
  }
  ::close(toCat[1]);
  while (::read(fromCat[0], buffer, sizeof buffer) > 0) {
  }
  ::close(fromCat[0]);
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  return whole && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? CpuSeconds(usage) : 0;
}

// False, with the line saying so, when the program is not built.
bool Built(const std::string& program) {
  if (fs::exists(program)) return true;
  std::printf("TALVORM not built: skipped\n");
  return false;
}

constexpr int Slots = 100;
constexpr std::size_t SlotBytes = 20 * 1024;
constexpr double GoalWalkRatio = 2.0;
constexpr const char* LibraryMenu = "E)nter a Message, Q)uit : ";
constexpr const char* PagePause = "A to ABORT: ";
constexpr const char* MainMenu = "Q)uit  : ";

std::string SlotPath(const std::string& dir, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "KIVRAN.%03d", n);
  return dir + "/" + name;
}

// A message of 20 KB as a caller writes it: header, body lines of 64
// characters, trailer.
std::string SlotText(int n) {
  const std::string id = std::to_string(n);
  std::string text = "FLASH MESSAGE FOR --> ANNA BERG\r\nFrom: TOM LIND at 12/400\r\n"
                     "      LIGHTHOUSE RELAY \r\nDate: Mar 04, 1991 at 21:15\r\n"
                     "Subj: TIDE TABLES PART " + id + "\r\n   \r\n";
  const std::string trailer = "   \r\n\r\n--* From: TOM LIND   [REMOTE]\r\n"
                              "--* Date: Mar 04, 1991 at 21:15\r\n--* Subj: TIDE TABLES PART " +
                              id + "\r\n--* Back: 12400.FLS\r\n--* Addr: 12/400\r\n"
                              "  * Pellion 1.45 Mar 04, 1991 at 21:15\r\n";
  for (int line = 1; text.size() + trailer.size() < SlotBytes; ++line) {
    std::string body = "Part " + id + " line " + std::to_string(line) +
                       ": high water at six, low water at noon, wind west";
    body.resize(64, '.');
    text += body + "\r\n";
  }
  return text + trailer;
}

struct Walk {
  double seconds = 0;   // TALVORM's CPU time
  long peakKb = 0;
  bool completed = false;
  int pauses = 0;       // page pauses answered
  // What the caller got between one answer and the next.
  std::vector<std::string> pieces;
};

// One library mode over fresh slots: Enter at every page and every message,
// Q at the last one, then the caller hangs up at the main menu.
Walk WalkLibrary(const std::string& program, const std::string& dir) {
  MakeArea(dir);
  for (int n = 1; n <= Slots; ++n) Write(SlotPath(dir, n), SlotText(n));
  Walk walk;
  test::CallerDialogue caller;
  if (!caller.Start(program, {"2400", "1"}, dir, {{"TALVO_COM1", "stdio"}, {"TALVO_DRIVE_C", dir}}))
    return walk;
  int menus = 0;
  std::size_t taken = 0;
  const auto answer = [&](std::string_view key) {
    walk.pieces.push_back(caller.Output().substr(taken));
    taken = caller.Output().size();
    caller.Send(key);
  };
  bool answered = caller.WaitFor(MainMenu);
  if (answered) answer("L");
  while (answered && menus < Slots) {
    const int got = caller.WaitForAny({PagePause, LibraryMenu});
    if (got < 0) answered = false;
    if (got == 0) ++walk.pauses;
    if (got == 1) ++menus;
    answer(got == 1 && menus == Slots ? "Q" : "\r");
  }
  answered = answered && caller.WaitFor(MainMenu);
  caller.HangUp();
  walk.pieces.push_back(caller.Output().substr(taken));
  struct rusage usage {};
  const int code = caller.Wait(60000, &usage);
  walk.seconds = CpuSeconds(usage);
  walk.peakKb = usage.ru_maxrss;
  walk.completed = answered && code == 1 && menus == Slots &&
                   caller.Output().find("This is message #100.") != std::string::npos;
  return walk;
}

// The table of contents of 100 entries from the main menu, Enter at every
// "More (Y/n) "; completed when every entry came once, in order.
Walk ShowContents(const std::string& program, const std::string& dir) {
  MakeArea(dir);
  std::string toc = "\r\n";
  for (int n = 1; n <= Slots; ++n)
    toc += "Msg#:  " + std::to_string(n) + "\r\nFrom: TOM LIND at 12/400\r\n"
           "Date: Mar 04, 1991 at 21:15\r\nSubj: TIDE TABLES PART " + std::to_string(n) + "\r\n\r\n";
  Write(dir + "/KIVRAN.TOC", toc);
  Walk show;
  test::CallerDialogue caller;
  if (!caller.Start(program, {"2400", "1"}, dir, {{"TALVO_COM1", "stdio"}, {"TALVO_DRIVE_C", dir}}))
    return show;
  bool answered = caller.Answer(MainMenu, "T");
  for (;;) {
    const int got = answered ? caller.WaitForAny({"More (Y/n) ", "SPACE BAR to proceed: "}) : -1;
    if (got != 0) {
      answered = got == 1 && (caller.Send(" "), caller.WaitFor(MainMenu));
      break;
    }
    ++show.pauses;
    caller.Send("\r");
  }
  caller.HangUp();
  struct rusage usage {};
  const int code = caller.Wait(20000, &usage);
  show.seconds = CpuSeconds(usage);
  show.peakKb = usage.ru_maxrss;
  std::size_t at = 0;
  bool inOrder = true;
  for (int n = 1; n <= Slots && inOrder; ++n) {
    const std::string entry = "Msg#:  " + std::to_string(n) + " From: ";
    at = caller.Output().find(entry, at);
    inOrder = at != std::string::npos;
  }
  std::size_t entries = 0;
  for (at = caller.Output().find("Msg#:"); at != std::string::npos;
       at = caller.Output().find("Msg#:", at + 1))
    ++entries;
  show.completed = answered && code == 1 && inOrder && entries == Slots;
  return show;
}

}  // namespace

bool BenchRemoteLibrary(const std::string& binDir, const std::string& scratch) {
  const std::string program = binDir + "/TALVORM";
  if (!Built(program)) return true;
  const std::string dir = scratch + "/talvorm-library";
  std::vector<std::string> slots;
  for (int n = 1; n <= Slots; ++n) slots.push_back(SlotPath(dir, n));
  Walk walk;
  double cat = 0;
  double catPieces = 0;
  std::size_t steps = 0;
  for (int run = 0; run < 3; ++run) {
    Walk one = WalkLibrary(program, dir);
    for (int n = 1; n <= Slots; ++n) Write(SlotPath(dir, n), SlotText(n));
    const double catOnce = CatSeconds(slots);
    const double piecesOnce = CatPiecesSeconds(one.pieces);
    steps = one.pieces.size();
    // Let go of them: a program started from here counts the memory the
    // bench holds into its own peak.
    std::vector<std::string>().swap(one.pieces);
    if (run == 0 || one.seconds < walk.seconds) walk = one;
    if (run == 0 || catOnce < cat) cat = catOnce;
    if (run == 0 || piecesOnce < catPieces) catPieces = piecesOnce;
    if (!one.completed) walk.completed = false;
  }
  const double ratio = cat > 0 ? walk.seconds / cat : 0;
  const bool walkMet = walk.completed && cat > 0 && ratio <= GoalWalkRatio;
  std::printf("%-40s %8.3f s  %-22s %8.3f s  ratio %5.2f (goal <= %.0f)  pages %d  peak %6ld KB%s\n",
              "TALVORM L, 100 slots of 20 KB, Enter", walk.seconds, "cat, same slots", cat, ratio,
              GoalWalkRatio, walk.pauses, walk.peakKb, walk.completed ? "" : "  THE WALK DID NOT COMPLETE");
  // For reading the line: the same bytes through cat in the walk's steps
  // (one wake-up per answer); the goal stays the one above.
  std::printf("%-40s %8.3f s  %-22s %8.3f s  ratio %5.2f (no goal)  steps %zu\n",
              "  the same walk's output", walk.seconds, "cat, piece by piece", catPieces,
              catPieces > 0 ? walk.seconds / catPieces : 0, steps);

  Walk show;
  for (int run = 0; run < 3; ++run) {
    const Walk one = ShowContents(program, dir);
    if (run == 0 || one.seconds < show.seconds) show = one;
    if (!one.completed) show.completed = false;
  }
  const double tocCat = CatSeconds({dir + "/KIVRAN.TOC"});
  std::printf("%-40s %8.3f s  %-22s %8.3f s  pauses %d  every entry once, in one pass: %s  peak %6ld KB\n",
              "TALVORM T, contents of 100 entries", show.seconds, "cat, same file", tocCat,
              show.pauses, show.completed ? "yes" : "NO", show.peakKb);
  std::fflush(stdout);
  fs::remove_all(dir);
  return walkMet && show.completed;
}

bool BenchRemoteSessions(const std::string& binDir, const std::string& scratch) {
  const std::string program = binDir + "/TALVORM";
  if (!Built(program)) return true;
  const std::string dir = scratch + "/talvorm";
  MakeArea(dir);
  double talvorm = 0;
  double baseline = 0;
  long peakKb = 0;
  bool allCompleted = true;
  for (int call = 0; call < Sessions; ++call) {
    fs::remove(dir + "/12400.FLS");
    fs::remove(dir + "/12400.FLO");
    test::CallerDialogue caller;
    if (!caller.Start(program, {"2400", "1"}, dir,
                      {{"TALVO_COM1", "stdio"}, {"TALVO_DRIVE_C", dir}})) {
      allCompleted = false;
      break;
    }
    std::string typed;
    for (const auto& [question, answer] : Script) {
      if (!caller.Answer(question, answer)) allCompleted = false;
      typed += answer;
    }
    caller.HangUp();
    struct rusage usage {};
    const int code = caller.Wait(20000, &usage);
    if (code != 1 || !fs::exists(dir + "/12400.FLS")) allCompleted = false;
    talvorm += CpuSeconds(usage);
    peakKb = std::max(peakKb, usage.ru_maxrss);
    Write(dir + "/bytes.bin", typed + caller.Output());
    baseline += CatSeconds({dir + "/bytes.bin"});
  }
  fs::remove_all(dir);
  const double perCallMs = talvorm * 1000 / Sessions;
  const double baselineMs = baseline * 1000 / Sessions;
  const bool met = allCompleted && perCallMs - baselineMs <= GoalMsAboveBaseline && peakKb <= GoalPeakKb;
  std::printf("%-40s %8.3f ms %-22s %8.3f ms  above %6.3f ms (goal <= %.0f)  peak %6ld KB (goal <= %ld)%s\n",
              "TALVORM, 100 calls over stdio, CPU/call", perCallMs, "cat, same bytes", baselineMs,
              perCallMs - baselineMs, GoalMsAboveBaseline, peakKb, GoalPeakKb,
              allCompleted ? "" : "  A CALL DID NOT COMPLETE");
  std::fflush(stdout);
  return met;
}

}  // namespace talvo::bench
