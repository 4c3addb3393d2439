#pragma once
// The drive letters a node's settings use ("C:" of "C:\KIVRAN\"), which the
// host maps through TALVO_DRIVE_C and the like.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

// The upper-case drive letter a DOS path begins with, or 0 when it has none.
char DriveLetterOf(std::string_view dosPath);

// The drive letters of the paths, each once, in the order first met.
std::vector<char> DriveLettersOf(std::initializer_list<std::string_view> dosPaths);

// "TALVO_DRIVE_C" for 'C'.
std::string DriveVariable(char letter);

}  // namespace talvo
