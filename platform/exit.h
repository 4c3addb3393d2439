#pragma once
// Ending a program. Program logic never calls exit(): it calls EndProgram, which
// unwinds to the program's main (or to a test) so that files are closed and the
// terminal is restored on every way out.

#include <functional>

namespace talvo {

struct ProgramExit {
  int code;
};

// Ends the running program with the given exit code.
[[noreturn]] void EndProgram(int code);

// Runs a program body, turning EndProgram into its exit code. Also catches
// anything else that escapes, reports it on stderr and gives exit code 1.
int RunProgram(const std::function<int()>& body);

// Registers something to do on every way out of RunProgram (normal return,
// EndProgram, an escaped exception), such as restoring the terminal. Actions
// run once, the latest registered first, and are then forgotten.
void AtProgramEnd(std::function<void()> action);
// Runs the registered actions now (for ways out that bypass RunProgram).
void RunProgramEndActions();

}  // namespace talvo
