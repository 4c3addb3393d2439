#include "core/short_config.h"

#include "core/fatal.h"
#include "core/keyword_line.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/scramble.h"
#include "core/text.h"
#include "platform/exit.h"

namespace talvo {

namespace {

bool Take(const std::string& upper, std::string_view keyword, std::size_t maxLength,
          std::string& field) {
  return TakeKeywordValue(upper, keyword, maxLength, field);
}

}  // namespace

ShortConfig LoadShortConfig(Host& host, ShortConfigVariant variant) {
  const bool routing = variant == ShortConfigVariant::Routing;
  ShortConfig c;
  auto file = host.fs.OpenText("KIVRAN.CFG");
  if (!file) {
    host.console.WriteLine();
    host.console.WriteLine("  Unable to open KIVRAN.CFG.");
    host.console.WriteLine("  There appears to be an error in your KIVRAN.CFG file.");
    host.console.WriteLine("  Please check this file and try again.");
    host.console.WriteLine();
    EndProgram(1);
  }
  std::string line;
  while (file->ReadLine(line, 128)) {
    const std::string plain = UnscrambleLine(line);
    if (StartsWith(plain, "!")) continue;
    const std::string u = UpperCase(plain);
    Take(u, "DRIVE ", 2, c.DriveSpec);
    if (Take(u, "FLASHAREA ", 128, c.FlashArea)) c.FlashArea = AreaPrefix(c.FlashArea);
    Take(u, "SYSTEM ", 20, c.SystemName);
    if (!routing) Take(u, "SYSOP ", 20, c.SysopName);
    Take(u, "NET ", 128, c.NetText);
    Take(u, "NODE ", 128, c.NodeText);
    if (Take(u, "INBOUND ", 128, c.InboundArea)) {
      if (routing)
        c.InboundArea = AreaPrefix(c.InboundArea);
      else if (EndsWithSeparator(c.InboundArea))
        c.InboundArea.pop_back();
    }
  }
  file.reset();

  if (c.SystemName.empty()) c.SystemName = "TALVO/Kivran Mailer";
  if (!routing && c.SysopName.empty()) c.SysopName = "SysOp";
  if (routing) {
    c.OwnMessageName = Cut(c.NetText + c.NodeText + ".FLS", 20);
    // Routing would move each message onto itself and delete it.
    if (AreasAreOne(host, c.FlashArea, c.InboundArea))
      FatalError(host, "TALVO Area and Inbound Area CANNOT be the same!");
  }
  // TALVOU takes the inbound area for a Kivran area that is not set.
  SetNodeLockArea(host, c.FlashArea.empty() ? c.InboundArea : c.FlashArea);
  return c;
}

}  // namespace talvo
