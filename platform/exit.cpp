#include "platform/exit.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <vector>

namespace talvo {

namespace {

std::vector<std::function<void()>>& EndActions() {
  static std::vector<std::function<void()>> actions;
  return actions;
}

}  // namespace

void EndProgram(int code) { throw ProgramExit{code}; }

void AtProgramEnd(std::function<void()> action) {
  if (action) EndActions().push_back(std::move(action));
}

void RunProgramEndActions() {
  // Taken out first, so that an action that ends the program again cannot
  // run the list twice.
  std::vector<std::function<void()>> actions;
  actions.swap(EndActions());
  for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
    try {
      (*it)();
    } catch (...) {
      // An action that fails must not keep the others from running.
    }
  }
}

int RunProgram(const std::function<int()>& body) {
  int code = 1;
  try {
    code = body();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  } catch (const std::exception& error) {
    RunProgramEndActions();
    std::cerr << "Unexpected error: " << error.what() << std::endl;
    code = 1;
  } catch (...) {
    RunProgramEndActions();
    std::cerr << "Unexpected error" << std::endl;
    code = 1;
  }
  RunProgramEndActions();
  std::cout.flush();
  std::fflush(nullptr);
  return code;
}

}  // namespace talvo
