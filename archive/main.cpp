#include "archive/program.h"
#include "platform/host.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::archive::Run, argc, argv); }
