// The event file as TALVOEVT reads it: loaded, written back and loaded again
// (the two loads must agree), then edited briefly in the event manager and
// saved.
#include "events/event_file.h"
#include "events/event_manager.h"
#include "tests/fuzz/fuzz_host.h"

namespace {

bool SameSlots(const talvo::events::EventTable& a, const talvo::events::EventTable& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].EventTime != b[i].EventTime || a[i].EventCommand != b[i].EventCommand) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  using namespace talvo::events;
  fuzz::FuzzHost& fuzzHost = fuzz::NewHost();
  Host& host = fuzzHost.host();
  fuzz::WriteInput("TALVO.EVT", data, size);

  fuzz::RunGuarded([&] {
    EventFileContents loaded;
    if (!LoadEventFile(host.fs, "TALVO.EVT", loaded)) fuzz::Fault("TALVO.EVT not loaded");
    const EventFileSave saved = SaveEventFile(host.fs, "COPY.EVT", loaded.table);
    if (saved == EventFileSave::Failed) fuzz::Fault("COPY.EVT not saved");
    EventFileContents reloaded;
    if (saved == EventFileSave::Written && !LoadEventFile(host.fs, "COPY.EVT", reloaded))
      fuzz::Fault("COPY.EVT not loaded");
    if (!SameSlots(loaded.table, reloaded.table) || reloaded.linesNotLoaded != 0)
      fuzz::Fault("The saved schedule reads back differently");
  });

  // A key for the note on lines not loaded (or the menu, which then shows
  // itself again), L)ist and a key, C)hange of event 1 keeping it as it is,
  // Q)uit and save.
  fuzzHost.fake.console.PushKeys(" L C1\r\r\rQY");
  fuzz::RunGuarded([&] { RunEventManager(host, "TALVO.EVT"); });
  return 0;
}
