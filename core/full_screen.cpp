#include "core/full_screen.h"

#include <string>

#include "platform/exit.h"

namespace talvo {

void RequireFullScreen(Console& console) {
  const ScreenSize size = console.TerminalSize();
  if (size.columns >= ScreenColumns && size.rows >= ScreenRows) return;
  // Short enough for the narrow terminal it is shown in.
  console.WriteLine("This needs a terminal of 80x25 or more; it is " + std::to_string(size.columns) +
                    "x" + std::to_string(size.rows) + ".");
  EndProgram(1);
}

}  // namespace talvo
