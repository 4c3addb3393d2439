#pragma once
// How TALVOEVT asks: prompts in yellow, single keys without echo, typed
// answers in light grey.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace talvo::events {

constexpr int PromptColour = colour::Yellow;
constexpr int InputColour = colour::LightGrey;

void WritePrompt(Console& console, std::string_view prompt);

// One key, upper-cased. An extended key is taken whole and gives 0, so its
// scan code is never read as a letter.
int ReadSingleKey(Console& console);

// Reads a line in the input colour and ends the line, as the user's Enter does.
std::string ReadAnswer(Console& console, std::size_t maxLength);

}  // namespace talvo::events
