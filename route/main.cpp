#include "platform/host.h"
#include "route/program.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::route::Run, argc, argv); }
