// Preloaded into a program to measure what the node lock costs it: flock
// does nothing, so the program runs as it would without the lock.
#include <sys/file.h>

extern "C" int flock(int, int) noexcept { return 0; }
