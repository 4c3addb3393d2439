#include "platform/host.h"
#include "setup/program.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::setup::Run, argc, argv); }
