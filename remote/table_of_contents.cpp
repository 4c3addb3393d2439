// The table of contents KIVRAN.TOC, a page at a time.

#include "core/flash_message.h"
#include "core/message_library.h"
#include "core/text.h"
#include "remote/library_mode.h"

namespace talvo::remote {

namespace {
constexpr int PageLines = 25;
constexpr int SubjectEndsPageAbove = 21;
}  // namespace

bool ShowToc(Session& s) {
  s.ClearScreen();
  auto toc = s.host().fs.OpenText(TocFileName);
  if (!toc) {
    s.FlushInput();
    s.Ask(colour::LightRed, " No KIVRAN.TOC file located.   Press a key to continue: ");
    s.WaitKey();
    s.Line();
    return false;
  }
  int counter = 1;
  std::string line;
  while (toc->ReadLine(line, MessageLineLength)) {
    s.Colour(colour::Cyan);
    // "Msg#:  n" and the "From: " line that follows share a screen line.
    if (StartsWith(line, "Msg")) {
      s.Write(line + " ");
      continue;
    }
    ++counter;
    bool pageEnds = counter >= PageLines;
    if (StartsWith(line, "Subj") && counter > SubjectEndsPageAbove) {
      s.Write(line + "   ");
      pageEnds = true;
    } else {
      s.Line(line);
    }
    if (!pageEnds) continue;
    s.FlushInput();
    s.Ask(colour::LightRed, "More (Y/n) ");
    if (s.WaitKey() == 'N') return true;
    s.Line();
    s.Line();
    counter = 1;
  }
  s.Colour(colour::LightGrey);
  s.Line();
  return false;
}

}  // namespace talvo::remote
