#pragma once
// The environment of the running process.

#include "platform/environment.h"

namespace talvo {

class ProcessEnvironment : public Environment {
 public:
  std::string Get(std::string_view name) override;
};

}  // namespace talvo
