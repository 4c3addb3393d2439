#include "modem/program.h"
#include "platform/host.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::modem::Run, argc, argv); }
