// TALVORM: 100 calls back to back over the "stdio" line, each answered
// question by question: a message entered and addressed, then the caller
// hangs up. TALVORM's own CPU time per call is set beside that of cat moving
// the same bytes (what the caller typed and what TALVORM sent back).

#include "bench/remote_sessions.h"

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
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

// cat over a file of the bytes, its CPU time.
double CatSeconds(const std::string& bytesFile) {
  test::CallerDialogue cat;
  if (!cat.Start("/bin/cat", {bytesFile}, ".", {})) return 0;
  cat.HangUp();
  struct rusage usage {};
  cat.Wait(20000, &usage);
  return CpuSeconds(usage);
}

}  // namespace

bool BenchRemoteSessions(const std::string& binDir, const std::string& scratch) {
  const std::string program = binDir + "/TALVORM";
  if (!fs::exists(program)) {
    std::printf("TALVORM not built: skipped\n");
    return true;
  }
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
    baseline += CatSeconds(dir + "/bytes.bin");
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
