#pragma once
// What every fuzz target needs: a private working directory, a host whose
// console and commands go nowhere, and a way to run program code that may end
// the program.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/testing/fake_host.h"

namespace talvo::fuzz {

// The host of the fuzz targets; the first call makes a fresh temporary
// directory the current directory for the rest of the run.
FakeHost& Host();

// Writes the fuzz input as a file of the working directory.
void WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size);

// Runs program code; ending the program (EndProgram) is an ordinary outcome.
void RunGuarded(const std::function<void()>& body);

}  // namespace talvo::fuzz
