#pragma once
// TALVOEDT's costs: a key handled and drawn, and the bytes of a full screen.

#include <string>

// Prints its lines; false when a goal was missed.
bool BenchEditor(const std::string& work);
