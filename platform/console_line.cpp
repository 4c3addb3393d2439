#include "platform/console_line.h"

namespace talvo {

std::string ReadEditedLine(Console& console, std::size_t maxLength) {
  std::string line;
  for (;;) {
    const int code = console.ReadKey();
    if (code == key::Enter) return line;
    if (code == 0) {
      console.ReadKey();  // the scan code of an extended key
      continue;
    }
    if (code == key::Backspace) {
      if (!line.empty()) {
        line.pop_back();
        console.Write("\b \b");
      }
      continue;
    }
    if (code < 32 || code == 127 || line.size() >= maxLength) continue;
    line.push_back(static_cast<char>(code));
    console.Write(std::string(1, static_cast<char>(code)));
  }
}

}  // namespace talvo
