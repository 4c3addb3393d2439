#pragma once
// An environment held in a map, for tests.

#include <map>
#include <string>

#include "platform/environment.h"

namespace talvo {

class FakeEnvironment : public Environment {
 public:
  FakeEnvironment() = default;
  FakeEnvironment(std::initializer_list<std::pair<const std::string, std::string>> values)
      : values_(values) {}

  std::string Get(std::string_view name) override {
    const auto it = values_.find(std::string(name));
    return it == values_.end() ? std::string() : it->second;
  }
  void Set(const std::string& name, const std::string& value) { values_[name] = value; }
  void Unset(const std::string& name) { values_.erase(name); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace talvo
