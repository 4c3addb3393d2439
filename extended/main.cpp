#include "extended/program.h"
#include "platform/host.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::extended::Run, argc, argv); }
