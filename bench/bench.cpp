// Benchmarks of the suite's programs, each beside a baseline measured in the
// same run on the same bytes. Prints one line per measurement: the seconds of
// the program, of the baseline, their ratio, and the program's peak memory.
//
//   talvo_bench [bin directory] [work directory] [TALVORM]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/remote_sessions.h"
#ifdef TALVO_BENCH_EDITOR
#include "bench/editor_bench.h"
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Measure {
  double seconds = 0;
  long peakKb = 0;
  int exitCode = -1;
};

std::string binDir;
bool anyGoalMissed = false;
std::vector<std::string> missedLines;  // named again at the end

void Missed(const std::string& what) {
  anyGoalMissed = true;
  missedLines.push_back(what);
}

// The argument vector of a spawned program.
std::vector<char*> ArgumentVector(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

// Waits for a spawned program and fills in its time, peak memory and exit code.
void WaitAndMeasure(pid_t pid, std::chrono::steady_clock::time_point start, Measure& m) {
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peakKb = usage.ru_maxrss;
  m.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs a program in a directory, standard input and output from/to files, and
// measures its wall time and peak resident memory.
Measure RunOnce(const std::vector<std::string>& argv, const std::string& dir,
                const std::string& input = "/dev/null", const std::string& output = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<char*> args = ArgumentVector(argv);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Measure m;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return m;
  }
  WaitAndMeasure(pid, start, m);
  posix_spawn_file_actions_destroy(&actions);
  return m;
}

// The best of a few runs; a setup step before each run restores the input.
Measure Best(const std::function<Measure()>& run, const std::function<void()>& setup = {},
             int runs = 3) {
  Measure best;
  best.seconds = 1e9;
  for (int i = 0; i < runs; ++i) {
    if (setup) setup();
    Measure m = run();
    if (m.seconds < best.seconds) best.seconds = m.seconds;
    best.peakKb = std::max(best.peakKb, m.peakKb);
    best.exitCode = m.exitCode;
  }
  return best;
}

// A program and its baseline, each the best of a few runs, taking turns so
// that a busy spell of the machine falls on both alike; a setup step before
// each run restores its input.
struct SideBySide {
  Measure program, baseline;
};
SideBySide BestSideBySide(const std::function<Measure()>& program,
                          const std::function<Measure()>& baseline,
                          const std::function<void()>& programSetup = {},
                          const std::function<void()>& baselineSetup = {}) {
  SideBySide best;
  for (int i = 0; i < 3; ++i) {
    const auto keep = [i](Measure& kept, const Measure& m) {
      if (i == 0 || m.seconds < kept.seconds) kept.seconds = m.seconds;
      kept.peakKb = std::max(kept.peakKb, m.peakKb);
      kept.exitCode = m.exitCode;
    };
    if (programSetup) programSetup();
    keep(best.program, program());
    if (baselineSetup) baselineSetup();
    keep(best.baseline, baseline());
  }
  return best;
}

// The files a setup wrote go to the disk before anything is timed: the
// host writing them back meanwhile (or the build's output, before the first
// line) would slow whichever run it falls on.
void FlushWhatWasWritten() { ::sync(); }

std::string Program(const std::string& name) { return binDir + "/" + name; }
bool Built(const std::string& name) { return fs::exists(Program(name)); }

void Report(const std::string& what, const Measure& program, double baseline, double goal,
            const std::string& baselineName) {
  const double ratio = baseline > 0 ? program.seconds / baseline : 0;
  const bool memoryOk = program.peakKb <= 16 * 1024;
  const bool ratioOk = goal <= 0 || ratio <= goal;
  if (!memoryOk || !ratioOk || program.exitCode != 0) Missed(what + ", beside " + baselineName);
  std::printf("%-40s %8.3f s  %-22s %8.3f s  ratio %6.2f (goal %s)  peak %6ld KB%s\n",
              what.c_str(), program.seconds, baselineName.c_str(), baseline, ratio,
              goal > 0 ? ("<= " + std::to_string(goal).substr(0, 4)).c_str() : "-",
              program.peakKb, program.exitCode != 0 ? "  EXIT CODE NOT 0" : "");
  std::fflush(stdout);
}

void WriteText(const std::string& path, const std::function<void(std::ofstream&)>& body) {
  std::ofstream out(path, std::ios::binary);
  body(out);
}

// A directory for a case, in memory where that can be had: what is measured
// is the programs' own work, not how long the disk takes to flush each file
// they replace (every replacement is synced before its rename), which varies
// with everything else the disk does.
std::string ScratchDirectory(const std::string& work, const std::string& name) {
  std::error_code error;
  if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
    return "/dev/shm/talvo-bench-" + std::to_string(getpid()) + "/" + name;
  return work + "/" + name;
}

// TALVOSET over a node list of 100,000 entries, beside tr once per pass it
// makes over the same bytes (TALVO.RAW read; KIVRAN.IDX read twice).
void BenchTalvoSet(const std::string& work) {
  if (!Built("TALVOSET")) return (void)std::printf("TALVOSET not built: skipped\n");
  const std::string dir = ScratchDirectory(work, "talvoset");
  fs::create_directories(dir);
  WriteText(dir + "/KIVRAN.RAW", [](std::ofstream& out) {
    out << "SYSTEM Bench Node\r\nNET 1\r\nNODE 1\r\nFLASHAREA C:\\KIVRAN\\\r\n";
  });
  WriteText(dir + "/TALVO.RAW", [](std::ofstream& out) {
    out << "! node list of the benchmark\r\n";
    for (int i = 0; i < 100000; ++i)
      out << i / 1000 + 1 << (i % 1000 + 1) << ".FLS,1-555-" << (1000 + i % 9000)
          << ";2400 Bench node number " << i << " [R]\r\n";
  });
  FlushWhatWasWritten();
  const SideBySide runs = BestSideBySide([&] { return RunOnce({Program("TALVOSET")}, dir); },
                                         [&] {
                                           Measure total;
                                           for (int pass = 0; pass < 3; ++pass) {
                                             const Measure m = RunOnce({"tr", "a-z", "A-Z"}, dir,
                                                                       dir + "/TALVO.RAW");
                                             total.seconds += m.seconds;
                                           }
                                           return total;
                                         });
  Report("TALVOSET, 100,000 node entries", runs.program, runs.baseline.seconds, 1.5,
         "tr a-z A-Z x3");
  fs::remove_all(dir);
}


// TALVOU M over a TALVO.LOG of 50 MB, beside grep -c of the phrase it looks for.
void BenchCostSummary(const std::string& work) {
  if (!Built("TALVOU")) return (void)std::printf("TALVOU not built: skipped\n");
  const std::string dir = work + "/cost";
  fs::create_directories(dir);
  WriteText(dir + "/KIVRAN.CFG", [](std::ofstream& out) { out << "FLASHAREA C:\\\r\nNET 1\r\n"; });
  WriteText(dir + "/TALVO.LOG", [](std::ofstream& out) {
    std::size_t written = 0;
    for (int i = 0; written < 50u * 1024 * 1024; ++i) {
      char line[160];
      int n;
      switch (i % 4) {
        case 0:
          n = std::snprintf(line, sizeof line, "Mar %d 09:%02d:%02d Calling node 12/%d on line 1\r\n",
                            1 + i % 28, i % 60, i % 60, i % 997);
          break;
        case 1: {
          // The mailer writes the value into columns 47 to 51.
          char head[64];
          std::snprintf(head, sizeof head, "Mar %d 09:%02d:%02d   Time of call in minutes ..",
                        1 + i % 28, i % 60, i % 60);
          n = std::snprintf(line, sizeof line, "%-46s%5d\r\n", head, i % 40);
          break;
        }
        case 2: {
          char head[64];
          std::snprintf(head, sizeof head, "Mar %d 09:%02d:%02d   Cost of this call ..",
                        1 + i % 28, i % 60, i % 60);
          n = std::snprintf(line, sizeof line, "%-46s%5.2f\r\n", head, (i % 40) * 0.15);
          break;
        }
        default:
          n = std::snprintf(line, sizeof line, "Mar %d 09:%02d:%02d * Session Terminated\r\n",
                            1 + i % 28, i % 60, i % 60);
      }
      out.write(line, n);
      written += static_cast<std::size_t>(n);
    }
  });
  // Output goes to a file: grep stops at the first match when it writes to /dev/null.
  const std::string out = dir + "/out.txt";
  FlushWhatWasWritten();
  const SideBySide runs = BestSideBySide(
      [&] { return RunOnce({Program("TALVOU"), "M", "X"}, dir, "/dev/null", out); },
      [&] {
        return RunOnce({"grep", "-c", "Time of call in minutes", dir + "/TALVO.LOG"}, dir,
                       "/dev/null", out);
      });
  Report("TALVOU M, TALVO.LOG of 50 MB", runs.program, runs.baseline.seconds, 1.5, "grep -c");
}

// Runs a program whose keys come through a pipe: the first keys at once, the
// later ones when its output (a file) shows the awaited text.
Measure RunWithKeys(const std::vector<std::string>& argv, const std::string& dir,
                    const std::string& output, const std::string& firstKeys,
                    const std::string& awaited, const std::string& laterKeys) {
  int keys[2];
  if (pipe(keys) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, keys[0], 0);
  posix_spawn_file_actions_addclose(&actions, keys[1]);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<char*> args = ArgumentVector(argv);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Measure m;
  const bool started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(keys[0]);
  if (!started) {
    close(keys[1]);
    return m;
  }
  if (write(keys[1], firstKeys.data(), firstKeys.size()) < 0) std::perror("write");
  // Watch the end of the output for the awaited text.
  for (bool seen = false; !seen;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      close(keys[1]);
      m.exitCode = 99;  // ended before it asked
      return m;
    }
    std::ifstream out(output, std::ios::binary | std::ios::ate);
    const std::streamoff size = out.tellg();
    const std::streamoff from = size > 4096 ? size - 4096 : 0;
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    out.seekg(from);
    out.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    seen = tail.find(awaited) != std::string::npos;
    if (!seen) usleep(2000);
  }
  if (write(keys[1], laterKeys.data(), laterKeys.size()) < 0) std::perror("write");
  close(keys[1]);
  WaitAndMeasure(pid, start, m);
  return m;
}

// TALVOLIB's Find over a library file of 50 MB, fast display, output to a
// file, beside grep -c of the searched phrase.
void BenchLibraryFind(const std::string& work) {
  if (!Built("TALVOLIB")) return (void)std::printf("TALVOLIB not built: skipped\n");
  const std::string dir = work + "/library";
  fs::create_directories(dir);
  WriteText(dir + "/TALVOLIB.CTL", [](std::ofstream&) {});
  WriteText(dir + "/NEWS.LIB", [](std::ofstream& out) {
    std::size_t written = 0;
    for (int i = 0; written < 50u * 1024 * 1024; ++i) {
      std::string message = "FLASH MESSAGE FOR --> ALL\r\nFrom: Bench at 1/" + std::to_string(i % 97) +
                            "\r\nDate: Mar 05, 1991 at 09:07\r\nSubj: NEWS NUMBER " +
                            std::to_string(i) + "\r\n   \r\n";
      for (int line = 0; line < 12; ++line)
        message += "The harbour news of the day, line " + std::to_string(line) + " of message " +
                   std::to_string(i) + ".\r\n";
      message += "[END]\r\n\f\r\n";
      out << message;
      written += message.size();
    }
  });
  const std::string out = dir + "/out.txt";
  FlushWhatWasWritten();
  // Find ignores letter case, and so does the baseline. Each run of
  // TALVOLIB writes a new output file: removing the last run's 50 MB is no
  // work of the run measured, nor of grep's, which writes elsewhere.
  const SideBySide runs = BestSideBySide(
      [&] {
        return RunWithKeys({Program("TALVOLIB"), "M", "NEWS"}, dir, out, "FZQXJ NEVER\nY",
                           "End of search.", "\nQ");
      },
      [&] {
        return RunOnce({"grep", "-c", "-i", "ZQXJ NEVER", dir + "/NEWS.LIB"}, dir, "/dev/null",
                       dir + "/grep-out.txt");
      },
      [&] { fs::remove(out); });
  Report("TALVOLIB F, library file of 50 MB", runs.program, runs.baseline.seconds, 1.5,
         "grep -c -i");
}

// TALVOCON on a conference message of 64 MB of line feeds (each an empty
// line, the most lines per byte), copied to one member: memory must not grow
// with the message. Beside cp of the message, once.
void BenchConferenceMessage(const std::string& work) {
  if (!Built("TALVOCON")) return (void)std::printf("TALVOCON not built: skipped\n");
  const std::string dir = work + "/conference";
  const auto setUp = [&dir] {
    fs::remove_all(dir);
    fs::create_directories(dir + "/IN");
    WriteText(dir + "/KIVRAN.CFG", [](std::ofstream& out) {
      out << "FLASHAREA C:\\\r\nINBOUND C:\\IN\\\r\nNET 1\r\nNODE 1\r\nSYSTEM Bench\r\n";
    });
    WriteText(dir + "/TALVOCON.CTL", [](std::ofstream& out) {
      out << "BEGIN CONFERENCE TECH.FLS\r\nROUTE 71\r\nEND CONFERENCE\r\n";
    });
    WriteText(dir + "/IN/TECH.FLS", [](std::ofstream& out) {
      const std::string block(1024 * 1024, '\n');
      for (int i = 0; i < 64; ++i) out << block;
    });
  };
  setenv("TALVO_DRIVE_C", dir.c_str(), 1);
  const Measure program = Best([&] { return RunOnce({Program("TALVOCON")}, dir); }, setUp, 1);
  const Measure baseline =
      Best([&] { return RunOnce({"cp", dir + "/IN/TECH.FLS", dir + "/COPY"}, dir); }, {}, 1);
  Report("TALVOCON, message of 64 MB line feeds", program, baseline.seconds, 0, "cp");
  fs::remove_all(dir);
}

// A Kivran area of n nodes, each with a waiting message and its flow file.
void MakeKivranArea(const std::string& dir, int nodes) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  WriteText(dir + "/KIVRAN.CFG", [](std::ofstream& out) {
    out << "FLASHAREA C:\\\r\nINBOUND C:\\IN\\\r\nNET 1\r\nNODE 1\r\nSYSTEM Bench\r\n";
  });
  fs::create_directories(dir + "/IN");
  std::ofstream index(dir + "/KIVRAN.IDX", std::ios::binary);
  std::ofstream key(dir + "/TALVO.KEY", std::ios::binary);
  for (int i = 0; i < nodes; ++i) {
    const std::string base = std::to_string(100000 + i);
    index << base << ".FLS,1-555-0100;2400 Bench node " << i << "\r\n";
    key << base << ".FLO\r\n";
    WriteText(dir + "/" + base + ".FLS", [&](std::ofstream& out) {
      out << "FLASH MESSAGE FOR --> SYSOP\r\nFrom: Bench at 1/1\r\nSubj: HELLO\r\n   \r\nBody\r\n";
    });
    WriteText(dir + "/" + base + ".FLO", [&](std::ofstream& out) { out << "C:\\" << base << ".FLS\r\n"; });
  }
}

// The floor's own system calls per node for holding, counted by strace where
// it is installed (else by the floor itself): at most 20, so that the floor
// cannot be made slow.
void CountFloorCalls(const std::vector<std::string>& floorHold,
                     const std::vector<std::string>& release, const std::string& dir, int nodes) {
  RunOnce(release, dir);
  const std::string counts = dir + "/../floor-calls.txt";
  const bool traced = std::system("strace -V >/dev/null 2>&1") == 0;
  std::vector<std::string> argv = floorHold;
  if (traced) argv.insert(argv.begin(), {"strace", "-c", "-f", "-o", counts});
  const Measure m = RunOnce(argv, dir, "/dev/null", traced ? "/dev/null" : counts);
  long calls = -1;
  std::ifstream in(counts);
  for (std::string line; std::getline(in, line);) {
    if (traced && line.find(" total") != std::string::npos) {
      // "100.00    0.590258           9     64150      5003 total": the calls
      // are the fourth field.
      std::istringstream fields(line);
      std::string field;
      for (int k = 0; k < 4 && fields >> field; ++k) {}
      calls = std::atol(field.c_str());
    } else if (!traced && line.find(" calls") != std::string::npos) {
      calls = std::atol(line.substr(line.find(", ") + 2).c_str());
    }
  }
  const double perNode = calls >= 0 ? static_cast<double>(calls) / nodes : -1;
  const bool ok = m.exitCode == 0 && perNode >= 0 && perNode <= 20;
  if (!ok) Missed("Floor, hold, system calls");
  std::printf("%-40s %8.1f calls per node (%s; goal <= 20)%s\n", "Floor, hold, system calls",
              perNode, traced ? "strace -c -f" : "its own count", ok ? "" : "  GOAL MISSED");
}

// On the disk of the build directory: holding and releasing 20,000 nodes
// beside the floor with the same durability, in batches, and for reference
// the floor that flushes each replaced file on its own.
void BenchDisk(const std::string& work) {
  if (!Built("TALVOU")) return;
  const std::string dir = work + "/disk";
  const int nodes = 20000;
  MakeKivranArea(dir, nodes);
  setenv("TALVO_DRIVE_C", dir.c_str(), 1);
  const std::vector<std::string> hold{Program("TALVOU"), "-", "ALL", "Q"};
  const std::vector<std::string> release{Program("TALVOU"), "+", "ALL", "Q"};
  // The mail each run starts from is set up by the floor in batches, the
  // quickest way there (its flow files are the programs').
  const auto floorRun = [&](const char* mode, const char* flush) {
    return std::vector<std::string>{Program("talvo_floor"), mode, dir, flush};
  };
  struct Line {
    std::string name;
    const char* mode;
    std::vector<std::string> args, prepare;
    Measure program, batched, each;
  };
  std::vector<Line> lines{
      {"TALVOU - ALL", "hold", hold, floorRun("release", "batch"), {}, {}, {}},
      {"TALVOU + ALL", "release", release, floorRun("hold", "batch"), {}, {}, {}}};
  std::printf("On the disk: Kivran area of 20,000 nodes in %s\n", dir.c_str());
  for (int round = 0; round < 3; ++round) {
    for (Line& line : lines) {
      const auto keep = [round](Measure& kept, const Measure& m) {
        if (round == 0 || m.seconds < kept.seconds) kept = m;
      };
      RunOnce(line.prepare, dir);
      keep(line.program, RunOnce(line.args, dir));
      RunOnce(line.prepare, dir);
      keep(line.batched, RunOnce(floorRun(line.mode, "batch"), dir));
      RunOnce(line.prepare, dir);
      keep(line.each, RunOnce(floorRun(line.mode, "each"), dir));
    }
  }
  for (const Line& line : lines) {
    Report(line.name + ", 20000 nodes, disk", line.program, line.batched.seconds, 1.5,
           "floor in batches");
    Report(line.name + ", 20000 nodes, disk", line.program, line.each.seconds, 0,
           "floor, flush per file");
  }
  fs::remove_all(dir);
}

// Commands that touch every node must take time in proportion to the nodes.
void BenchScaling(const std::string& work) {
  if (!Built("TALVOU")) return (void)std::printf("TALVOU not built: skipped\n");
  // Each step with what sets up the mail it starts from (run untimed before
  // it when another run came in between): waiting mail for holding, held
  // mail for releasing.
  struct Step {
    std::string name;
    std::vector<std::string> args;
    std::vector<std::string> prepare;
    std::string floorMode;  // what talvo_floor does for the same step
  };
  const std::vector<std::string> release{Program("TALVOU"), "+", "ALL", "Q"};
  const std::vector<std::string> hold{Program("TALVOU"), "-", "ALL", "Q"};
  std::vector<Step> steps = {{"TALVOU - ALL", hold, release, "hold"},
                             {"TALVOU + ALL", release, hold, "release"},
                             {"TALVOU S CHECK", {Program("TALVOU"), "S", "CHECK"}, {}, "check"}};
  if (Built("TALVORTE"))
    steps.push_back({"TALVORTE MARKHOLD ALL", {Program("TALVORTE")}, release, "markhold"});
  const auto floorRun = [&](const Step& step, const std::string& area, const char* flush) {
    return std::vector<std::string>{Program("talvo_floor"), step.floorMode, area, flush};
  };
  std::error_code error;
  const std::string scratch = ScratchDirectory(work, "areas");
  const int sizes[] = {5000, 10000, 20000};
  constexpr std::size_t Sizes = std::size(sizes);
  const auto areaOf = [&scratch](int nodes) { return scratch + "/" + std::to_string(nodes); };
  std::printf("Kivran areas of 5,000 to 20,000 nodes in %s\n", scratch.c_str());
  for (int nodes : sizes) {
    MakeKivranArea(areaOf(nodes), nodes);
    WriteText(areaOf(nodes) + "/TALVORTE.CTL", [](std::ofstream& out) { out << "MARKHOLD ALL\r\n"; });
  }
  // best[size][step]: the best of three rounds; each round starts from
  // waiting mail. The sizes take turns round by round, so that a busy spell
  // of the machine falls on all of them alike. At the largest size each step
  // also runs without the node lock, the two runs side by side, in five
  // rounds (the lock's share is small beside the spread of single runs), and
  // the floor does the same step from the same mail right after the program.
  const std::string noLock = binDir + "/libtalvo_no_node_lock.so";
  const bool unlockedToo = fs::exists(noLock);
  std::vector<std::vector<Measure>> best(Sizes, std::vector<Measure>(steps.size()));
  std::vector<Measure> bestUnlocked(steps.size()), floors(steps.size());
  for (int round = 0; round < (unlockedToo ? 5 : 3); ++round) {
    for (std::size_t size = 0; size < Sizes; ++size) {
      const bool largest = size + 1 == Sizes;
      if (!largest && round >= 3) continue;
      const std::string dir = areaOf(sizes[size]);
      setenv("TALVO_DRIVE_C", dir.c_str(), 1);
      if (round > 0) RunOnce(release, dir);
      for (std::size_t i = 0; i < steps.size(); ++i) {
        for (const bool unlocked : {false, true}) {
          if (unlocked && !(largest && unlockedToo)) continue;
          // MARKHOLD follows S CHECK, and each run without the lock follows
          // the same step with it.
          const bool again = unlocked || steps[i].name.starts_with("TALVORTE");
          if (again && !steps[i].prepare.empty()) RunOnce(steps[i].prepare, dir);
          if (unlocked) setenv("LD_PRELOAD", noLock.c_str(), 1);
          const Measure m = RunOnce(steps[i].args, dir);
          if (unlocked) unsetenv("LD_PRELOAD");
          Measure& kept = unlocked ? bestUnlocked[i] : best[size][i];
          if (round == 0 || m.seconds < kept.seconds) kept = m;
        }
        if (!largest) continue;
        if (!steps[i].prepare.empty()) RunOnce(steps[i].prepare, dir);
        const Measure f = RunOnce(floorRun(steps[i], dir, "each"), dir);
        if (round == 0 || f.seconds < floors[i].seconds) floors[i] = f;
      }
    }
  }
  std::vector<std::vector<Measure>> results(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i)
    for (std::size_t size = 0; size < Sizes; ++size) results[i].push_back(best[size][i]);
  std::vector<Measure> withoutLock;
  if (unlockedToo) withoutLock = bestUnlocked;
  const std::string dir = areaOf(sizes[Sizes - 1]);
  setenv("TALVO_DRIVE_C", dir.c_str(), 1);
  CountFloorCalls(floorRun(steps[0], dir, "each"), release, dir, sizes[Sizes - 1]);
  fs::remove_all(scratch, error);
  for (std::size_t i = 0; i < steps.size(); ++i)
    Report(steps[i].name + ", 20000 nodes", results[i].back(), floors[i].seconds, 1.5,
           "floor, same area");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    for (std::size_t k = 0; k + 1 < results[i].size(); ++k) {
      const Measure& small = results[i][k];
      const Measure& large = results[i][k + 1];
      Report(steps[i].name + ", " + std::to_string(sizes[k + 1]) + " nodes", large, small.seconds,
             2.3, "same, " + std::to_string(sizes[k]) + " nodes");
    }
  }
  // The node lock is taken once per node (and released): at most a tenth
  // more time than without it.
  for (std::size_t i = 0; i < withoutLock.size(); ++i)
    Report(steps[i].name + ", node lock, 20000 nodes", results[i].back(), withoutLock[i].seconds,
           1.1, "same, without the lock");
}

// A Kivran area for TALVOARC in dir (drive C:), with an archive of n files
// numbered from first.
void MakeArchiveArea(const std::string& dir, int files, int first) {
  fs::remove_all(dir);
  fs::create_directories(dir + "/ARCHIVE");
  WriteText(dir + "/KIVRAN.CFG", [](std::ofstream& out) { out << "FLASHAREA C:\\\r\nNET 1\r\n"; });
  WriteText(dir + "/TALVO.OVR", [](std::ofstream&) {});
  for (int n = first; n < first + files; ++n)
    WriteText(dir + "/ARCHIVE/" + std::to_string(n) + ".MSG", [&](std::ofstream& out) {
      out << "FLASH MESSAGE FOR --> SYSOP  [READ]  [ARCHIVED]\r\nSubj: NUMBER " << n << "\r\n";
    });
}

// The host goes on freeing what a setup step removed for a moment after it
// (directory entries and inodes are let go of later): a run of a TALVOARC
// line starts when that is done, so that the work is not counted as the
// program's.
void LetTheHostSettle() { usleep(100 * 1000); }

// TALVOARC archiving 100 read slots of 20 KB into an archive that holds
// 10,000 files already, beside cp of the same slots.
void BenchArchiving(const std::string& work) {
  if (!Built("TALVOARC")) return (void)std::printf("TALVOARC not built: skipped\n");
  const std::string dir = ScratchDirectory(work, "archive");
  MakeArchiveArea(dir, 10000, 1);
  setenv("TALVO_DRIVE_C", dir.c_str(), 1);
  const std::string slots = dir + "/SLOTS";
  fs::create_directories(slots);
  std::vector<std::string> cpArgs{"cp"};
  for (int k = 1; k <= 100; ++k) {
    char name[24];
    std::snprintf(name, sizeof name, "KIVRAN.%03d", k);
    WriteText(slots + "/" + name, [&](std::ofstream& out) {
      out << "FLASH MESSAGE FOR --> SYSOP  [READ] \r\nSubj: BENCH " << k << "\r\n";
      for (int line = 0; line < 300; ++line)
        out << "Line " << line << " of a read message that waits to be archived here.\r\n";
    });
    cpArgs.push_back(slots + "/" + name);
  }
  const auto restore = [&] {
    for (int n = 10001; n <= 10100; ++n) fs::remove(dir + "/ARCHIVE/" + std::to_string(n) + ".MSG");
    for (const auto& entry : fs::directory_iterator(slots))
      fs::copy_file(entry.path(), dir + "/" + entry.path().filename().string(),
                    fs::copy_options::overwrite_existing);
    LetTheHostSettle();
  };
  const std::string copies = dir + "/COPIES";
  cpArgs.push_back(copies);
  const SideBySide runs = BestSideBySide(
      [&] { return RunOnce({Program("TALVOARC")}, dir); }, [&] { return RunOnce(cpArgs, dir); },
      restore, [&] {
        fs::remove_all(copies);
        fs::create_directories(copies);
        LetTheHostSettle();
      });
  Report("TALVOARC, 100 slots into 10,000 files", runs.program, runs.baseline.seconds, 2.0,
         "cp of the slots");
  fs::remove_all(dir);
}

// TALVOARC renumbering an archive whose number 1 is missing: 10,000 files
// beside 5,000.
void BenchRenumbering(const std::string& work) {
  if (!Built("TALVOARC")) return (void)std::printf("TALVOARC not built: skipped\n");
  const std::string dir = ScratchDirectory(work, "renumber");
  setenv("TALVO_DRIVE_C", dir.c_str(), 1);
  const std::string quit = work + "/QUIT.KEYS";
  WriteText(quit, [](std::ofstream& out) { out << "Q"; });
  // The two sizes take turns, best of three each, so that a change in the
  // machine's load meets both alike.
  const int sizes[] = {5000, 10000};
  std::vector<Measure> results(2);
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < 2; ++i) {
      // The reader shows the highest number (1 is below the lowest), and Q
      // renumbers every file down by one.
      const Measure m = Best([&] { return RunOnce({Program("TALVOARC"), "R"}, dir, quit); },
                             [&] {
                               MakeArchiveArea(dir, sizes[i], 2);
                               LetTheHostSettle();
                             },
                             1);
      Measure& best = results[i];
      if (round == 0) best = m;
      best.seconds = std::min(best.seconds, m.seconds);
      best.peakKb = std::max(best.peakKb, m.peakKb);
      if (m.exitCode != 0) best.exitCode = m.exitCode;
    }
  }
  Report("TALVOARC renumbering, 10,000 files", results[1], results[0].seconds, 2.3,
         "same, 5,000 files");
  fs::remove_all(dir);
}
}  // namespace

int main(int argc, char** argv) {
  binDir = fs::absolute(argc > 1 ? argv[1] : "build/bin").string();
  const std::string work = fs::absolute(argc > 2 ? argv[2] : "build/bench-work").string();
  fs::remove_all(work);
  fs::create_directories(work);
  std::printf("Programs from %s, files in %s\n\n", binDir.c_str(), work.c_str());
  FlushWhatWasWritten();
  // A third argument "TALVORM" or "TALVOARC" runs only that program's lines,
  // "DISK" only the lines on the disk, "NODES" only the per-node commands in
  // memory, "SCAN" only the text scanners, "FIND" only TALVOLIB's Find.
  const std::string only = argc > 3 ? argv[3] : "";
  if (only == "NODES") BenchScaling(work);
  if (only == "FIND") BenchLibraryFind(work);
  if (only.empty() || only == "SCAN") {
    BenchTalvoSet(work);
    BenchCostSummary(work);
    BenchLibraryFind(work);
    BenchConferenceMessage(work);
  }
  if (only.empty()) BenchScaling(work);
  if (only.empty() || only == "DISK") BenchDisk(work);
  if (only.empty() || only == "TALVOARC") {
    BenchArchiving(work);
    BenchRenumbering(work);
  }
#ifdef TALVO_BENCH_EDITOR
  if (only.empty() && !BenchEditor(work)) Missed("TALVOEDT");
#endif
  if ((only.empty() || only == "TALVORM") &&
      !talvo::bench::BenchRemoteSessions(binDir, ScratchDirectory(work, "remote")))
    Missed("TALVORM calls over stdio");
  if ((only.empty() || only == "TALVORM") &&
      !talvo::bench::BenchRemoteLibrary(binDir, ScratchDirectory(work, "remote")))
    Missed("TALVORM library mode or table of contents");
  fs::remove_all(work);
  std::error_code error;
  fs::remove_all("/dev/shm/talvo-bench-" + std::to_string(getpid()), error);
  std::printf("\n%s\n", anyGoalMissed ? "Some goals were missed:" : "Every goal was met.");
  for (const std::string& what : missedLines) std::printf("  %s\n", what.c_str());
  return anyGoalMissed ? 1 : 0;
}
