#pragma once
// TALVOEDT, the full-screen editor: TALVOEDT [file [message to quote]].

#include <string>
#include <vector>

#include "platform/host.h"

namespace talvo::editor {

int Run(Host& host, const std::vector<std::string>& args);

}  // namespace talvo::editor
