#pragma once
// GoogleTest and the standard headers the tests use, precompiled once for
// every test binary (tests/support/CMakeLists.txt).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
