#pragma once
// The state a program changes on its terminal (raw input, colours, cursor
// shape, scroll region) and its restoration on every way out, signals
// included: the saved settings live in static storage so that a signal handler
// can put them back with async-signal-safe calls only.

namespace talvo {

// Puts the terminal fd into raw input (no echo, no line buffering, no signal
// keys, output unprocessed); the first call saves its settings.
void EnterRawInput(int fd);
// Gives the terminal back the settings saved by EnterRawInput.
void LeaveRawInput();

// Notes that colours, cursor or scroll region of the terminal fd have been
// changed, so that restoration resets them.
void NoteTerminalScreenChanged(int fd);
// When they have been changed, writes what resets the screen's look: colours,
// cursor shown in the terminal's own shape, scroll region (the cursor stays
// where it is).
void ResetTerminalScreen();

// Notes whether the last row written to the terminal fd is left open (the
// cursor not in column 1), so that a break ends that line before the exit.
void NoteTerminalLineOpen(int fd, bool open);

// Both of the above; safe to call more than once.
void RestoreTerminal();

// SIGINT (the break key) ends the program with exit code 1; SIGTERM, SIGHUP
// and the fatal signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) are raised
// again after restoration. Installed once.
void InstallTerminalSignalHandlers();

}  // namespace talvo
