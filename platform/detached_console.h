#pragma once
// The console of a session whose caller has the program's standard input and
// output (the line kinds "stdio" and "telnet"): what is written goes nowhere
// (the cursor is still kept), no key is ever pressed, and reading a key ends
// the program with exit code 1, as the end of input does.

#include "platform/console.h"
#include "platform/host.h"

namespace talvo {

Console& DetachedConsole();

// The real host (files, clock, environment, commands) with DetachedConsole
// in place of the terminal; standard input and output are left to the line.
Host& DetachedConsoleHost();

}  // namespace talvo
