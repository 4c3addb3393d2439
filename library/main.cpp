#include "library/program.h"
#include "platform/host.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::library::Run, argc, argv); }
