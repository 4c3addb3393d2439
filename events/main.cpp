#include "events/program.h"
#include "platform/host.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::events::Run, argc, argv); }
