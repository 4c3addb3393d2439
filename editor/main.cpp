#include "editor/program.h"
#include "platform/host.h"

int main(int argc, char** argv) { return talvo::RunProgram(talvo::editor::Run, argc, argv); }
