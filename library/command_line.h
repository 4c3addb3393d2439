#pragma once
// The command line of TALVOLIB: a mode parameter, tested by the letters it
// contains, and for M and R a library name.

#include <string>
#include <vector>

namespace talvo::library {

enum class LibraryMode {
  Usage,     // the usage text, exit code 1
  File,      // L: file the message library by the rules
  Browse,    // M: browse a library file
  Retrieve,  // R: retrieve a whole library file
};

struct ModeChoice {
  LibraryMode Mode = LibraryMode::Usage;
  std::string LibraryName;  // the second parameter for M and R
};

// args are the parameters after the program name.
ModeChoice ChooseMode(const std::vector<std::string>& args);

}  // namespace talvo::library
