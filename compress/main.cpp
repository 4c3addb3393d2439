#include "compress/program.h"
#include "platform/host.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::compress::Run, argc, argv); }
