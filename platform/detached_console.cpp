#include "platform/detached_console.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/plain_console.h"

namespace talvo {

Console& DetachedConsole() {
  // /dev/null gives the end of input at once and takes any output; when it
  // cannot be opened, a closed descriptor does the same.
  static PlainConsole console(open("/dev/null", O_RDONLY | O_CLOEXEC),
                              open("/dev/null", O_WRONLY | O_CLOEXEC));
  return console;
}

Host& DetachedConsoleHost() {
  static Host host{HostFileSystem(), DetachedConsole(), SystemClock(), HostEnvironment(),
                   HostCommandRunner()};
  return host;
}

}  // namespace talvo
