// A caller's byte stream as a telnet connection brings it, through the
// telnet filter into TALVORM: first into the session's line reading alone,
// then into a whole call on node 12/345 by an anonymous caller with a small
// library. Every line read is at most 74 characters without control bytes,
// and every message file the call writes is whole and named inside the node.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/telnet_filter.h"
#include "platform/testing/fake_serial_line.h"
#include "remote/program.h"
#include "remote/session.h"
#include "tests/fuzz/fuzz_host.h"

namespace {

using namespace talvo;

// The caller's bytes after the filter, one burst per Enter. The first input
// byte sets the size of the pieces in which the client's bytes arrive.
std::vector<std::string> Bursts(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> bursts;
  if (size == 0) return bursts;
  const std::size_t piece = 1 + data[0] % 16;
  TelnetFilter filter;
  std::string caller;
  std::string replies;
  for (std::size_t at = 1; at < size; at += piece)
    filter.Take(std::string_view(reinterpret_cast<const char*>(data) + at,
                                 std::min(piece, size - at)),
                caller, replies);
  std::string burst;
  for (const char c : caller) {
    burst.push_back(c);
    if (c == '\r') {
      bursts.push_back(burst);
      burst.clear();
    }
  }
  if (!burst.empty()) bursts.push_back(burst);
  return bursts;
}

void ReadLines(Host& host, const std::vector<std::string>& bursts) {
  FakeSerialLine line;
  for (const std::string& burst : bursts) line.Type(burst);
  CoreState core;
  remote::Session session(host, core, line);
  session.run().LocalMode = false;
  session.run().CommandPort = 1;
  if (line.Open(1, 512, 2048, 0, 0) != 0) fuzz::Fault("the fake line does not open");
  session.run().PortOpen = true;
  fuzz::RunGuarded([&] {
    for (;;) {
      const std::string& read = session.ReadLine();
      if (read.size() > 74) fuzz::Fault("a line longer than 74 characters");
      for (const char c : read)
        if (static_cast<unsigned char>(c) < 32 || c == 127) fuzz::Fault("a control byte in a line");
      session.WaitKey();
    }
  });
}

void WholeCall(Host& host, const std::vector<std::string>& bursts) {
  const std::string area(fuzz::AreaDrive);
  fuzz::WriteFile("TALVO.OVR", "");
  fuzz::WriteFile("KIVRAN.CFG",
                  fuzz::CrLfLines({"SYSTEM Harbour Point", "SYSOP Anna Berg", "NET 12",
                                   "NODE 345", "FLASHAREA " + area, "IDLELIMIT 1"}));
  fuzz::WriteFile("KIVRAN.IDX", fuzz::CrLfLines({"12400.FLS,1-555-0144;9600 Relay"}));
  fuzz::WriteFile("NOTES.TXT", "merged text\r\n");
  // A library to walk: a read message, one of two joined messages, a long one.
  fuzz::WriteFile("KIVRAN.001", fuzz::SampleMessage("Tom Lind", "FIRST", "Body one") + "[APP]\r\n");
  fuzz::WriteFile("KIVRAN.002", fuzz::SampleMessage("Ann", "A", "x") + "[END]\r\n" +
                                    fuzz::SampleMessage("Ben", "B", "y"));
  std::string longMessage = fuzz::SampleMessage("Cy", "LONG", "z");
  for (int i = 0; i < 60; ++i) longMessage += "> quoted line " + std::to_string(i) + "\r\n";
  fuzz::WriteFile("KIVRAN.003", longMessage);
  FakeSerialLine line;
  for (const std::string& burst : bursts) line.Type(burst);
  fuzz::RunGuarded([&] { remote::Run(host, {"2400", "1"}, line); });
  if (!fuzz::AreaHolds("NODE 345")) fuzz::Fault("KIVRAN.CFG was changed");
  // Every file a flow file lists is a whole message.
  fuzz::RunGuarded([] {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name.size() < 4 || name.substr(name.size() - 4) != ".FLO") continue;
      std::ifstream flow(entry.path());
      for (std::string listed; std::getline(flow, listed);) {
        if (!listed.empty() && listed.back() == '\r') listed.pop_back();
        const std::string file = listed.substr(listed.find_last_of("\\:") + 1);
        std::ifstream message(file, std::ios::binary);
        std::stringstream bytes;
        bytes << message.rdbuf();
        if (bytes.str().find("  * Pellion 1.45") == std::string::npos)
          fuzz::Fault("a listed message file is not whole: " + file);
      }
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> bursts = Bursts(data, size);
  fuzz::FuzzHost& first = fuzz::NewHost();
  ReadLines(first.host(), bursts);
  fuzz::FuzzHost& second = fuzz::NewHost();
  WholeCall(second.host(), bursts);
  return 0;
}
