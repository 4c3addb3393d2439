#pragma once
// The environment variables a program sees.

#include <string>
#include <string_view>

namespace talvo {

class Environment {
 public:
  virtual ~Environment() = default;
  // Empty when unset.
  virtual std::string Get(std::string_view name) = 0;
};

}  // namespace talvo
