#include "conference/program.h"
#include "platform/host.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::conference::Run, argc, argv); }
