#include "platform/process_environment.h"

#include <cstdlib>

namespace talvo {

std::string ProcessEnvironment::Get(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::string(value) : std::string();
}

}  // namespace talvo
