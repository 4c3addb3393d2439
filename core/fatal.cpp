#include "core/fatal.h"

#include "core/text.h"
#include "platform/exit.h"

namespace talvo {

void FatalError(Host& host, std::string_view text) {
  host.console.WriteLine();
  host.console.WriteLine(Cut(text, 255));
  host.console.WriteLine();
  EndProgram(1);
}

}  // namespace talvo
