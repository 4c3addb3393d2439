#include "tests/fuzz/fuzz_host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/directory_index.h"
#include "platform/exit.h"
#include "platform/posix_file_system.h"
#include "platform/testing/fake_environment.h"

namespace talvo::fuzz {

namespace {

void RemoveArea();

// A private directory, memory-backed where the host has it, since every
// input writes and syncs files.
std::string MakeArea() {
  char shared[] = "/dev/shm/talvo-fuzz-XXXXXX";
  char temporary[] = "/tmp/talvo-fuzz-XXXXXX";
  char* dir = mkdtemp(shared);
  if (!dir) dir = mkdtemp(temporary);
  if (!dir) std::abort();
  return std::filesystem::canonical(dir).string();
}

struct WorkingArea {
  WorkingArea() {
    env.Set(std::string("TALVO_DRIVE_") + AreaDrive.front(), root);
    // The confinement is what keeps the inputs off the rest of the host.
    if (confined.Inside(root + "/../X") || confined.Inside("\\X") || !confined.Inside("K:\\X"))
      std::abort();
    std::atexit(RemoveArea);
  }

  // Members in this order: each is made from the ones before it. The file
  // system keeps its own current directory, so the process stays where it
  // was started.
  std::string root = MakeArea();
  FakeEnvironment env;
  PosixFileSystem posix{env, root};
  ConfinedFileSystem confined{posix, root};
  std::unique_ptr<FuzzHost> host;
};

// Made once and never destroyed: the last input's files are removed at exit.
WorkingArea& Area() {
  static WorkingArea* area = new WorkingArea();
  return *area;
}

void RemoveArea() {
  std::error_code error;
  std::filesystem::remove_all(Area().root, error);
}

void ShowTranscript(const FuzzHost& host) {
  const std::string& shown = host.fake.console.Transcript();
  std::fprintf(stderr, "%.*s\n", static_cast<int>(shown.size()), shown.data());
}

}  // namespace

FuzzHost& NewHost() {
  WorkingArea& area = Area();
  // TALVO_FUZZ_SHOW=1 shows what the program wrote for each input, for
  // seeing where an input leads.
  static const bool show = std::getenv("TALVO_FUZZ_SHOW") != nullptr;
  if (show && area.host) ShowTranscript(*area.host);
  area.host.reset();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(area.root, error))
    std::filesystem::remove_all(entry.path(), error);
  // The listings kept for case-insensitive lookups know nothing of the
  // removal; within one tick of the clock they would still look current.
  HostDirectoryIndex().Forget();
  area.host = std::make_unique<FuzzHost>(area.confined);
  return *area.host;
}

void WriteFile(std::string_view name, std::string_view bytes) {
  const std::filesystem::path path = std::filesystem::path(Area().root) / name;
  std::filesystem::create_directories(path.parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
  HostDirectoryIndex().Forget();
}

void WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
  WriteFile(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string SampleMessage(std::string_view from, std::string_view subject,
                          std::string_view body) {
  const std::string sender(from);
  const std::string title(subject);
  const std::vector<std::string> lines = {
      "FLASH MESSAGE FOR --> ANNA BERG",  "From: " + sender + " at 12/400",
      "      Lighthouse Relay    ",        "Date: Mar 04, 1991 at 21:15",
      "Subj: " + title,                   "   ",
      std::string(body),                  "   ",
      "",                                 "--* From: " + sender + "   [REMOTE]",
      "--* Date: Mar 04, 1991 at 21:15",  "--* Subj: " + title,
      "--* Back: 12400.FLS",              "--* Addr: 12/400",
      "  * Pellion 1.45 Mar 04, 1991 at 21:15"};
  return CrLfLines(lines);
}

void WriteRoutingNode() {
  const std::string area(AreaDrive);
  const std::vector<std::string> settings = {"SYSTEM Harbour Point", "NET 12", "NODE 345",
                                             "FLASHAREA " + area,
                                             "INBOUND " + area + "INBOUND\\"};
  WriteFile("KIVRAN.CFG", CrLfLines(settings));
  std::filesystem::create_directories(std::filesystem::path(Area().root) / "INBOUND");
  HostDirectoryIndex().Forget();
}

bool AreaHolds(std::string_view text) {
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Area().root, error)) {
    // Mail left only in a replacement's temporary file (".NAME.pid.n.tmp") is lost.
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || (name.starts_with(".") && name.ends_with(".tmp"))) continue;
    std::FILE* f = std::fopen(entry.path().c_str(), "rb");
    if (!f) continue;
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    if (bytes.find(text) != std::string::npos) return true;
  }
  return false;
}

void Fault(std::string_view text) {
  // What the program showed tells what it did.
  if (const FuzzHost* host = Area().host.get()) ShowTranscript(*host);
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::abort();
}

SplitInput SplitAt(const std::uint8_t* data, std::size_t size, char separator) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t end = all.find(separator);
  if (end == std::string_view::npos) return {{}, all, false};
  return {all.substr(0, end), all.substr(end + 1), true};
}

void RunGuarded(const std::function<void()>& body) {
  // Each input starts in the working directory, wherever the one before
  // moved the file system's current directory.
  if (!Area().posix.ChangeDirectory(AreaDrive)) std::abort();
  try {
    body();
  } catch (const ProgramExit&) {
  }
  RunProgramEndActions();
}

}  // namespace talvo::fuzz
