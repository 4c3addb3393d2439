#pragma once
// The full-screen programs (TALVOEVT, TALVOMDM, TALVOLIB M, TALVOARC R,
// TALVOEDT, TALVORM at the local console) draw on 80x25 cells: in a smaller
// terminal they would wrap and scroll their screens away. Each calls
// RequireFullScreen before it draws anything.

#include "platform/console.h"

namespace talvo {

// Ends the program with exit code 1 and one line saying so when the terminal
// is smaller than 80 columns by 25 rows; does nothing otherwise (also when
// the output is no terminal).
void RequireFullScreen(Console& console);

}  // namespace talvo
