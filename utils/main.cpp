#include "platform/host.h"
#include "utils/program.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::utils::Run, argc, argv); }
