// Feeds a fuzz target, built without the fuzzer, every input kept for it: the
// seeds of its corpus and the inputs that once found a fault. Each input is a
// test of its own, named after its folder and file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

const char* const TargetSuite = "fuzz_" TALVO_FUZZ_TARGET;

std::vector<std::filesystem::path> KeptInputs() {
  std::vector<std::filesystem::path> inputs;
  const std::filesystem::path here = std::filesystem::path(TALVO_SOURCE_DIR) / "tests" / "fuzz";
  for (const char* folder : {"seeds", "regressions"}) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(here / folder / TALVO_FUZZ_TARGET, error))
      if (entry.is_regular_file()) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
  }
  return inputs;
}

// "regressions/crash-1a2b" gives "regressions_crash_1a2b".
std::string TestName(const std::filesystem::path& input) {
  std::string name = input.parent_path().parent_path().filename().string() + "_" +
                     input.filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class KeptInput : public ::testing::Test {
 public:
  explicit KeptInput(std::filesystem::path input) : input_(std::move(input)) {}

  void TestBody() override {
    std::ifstream file(input_, std::ios::binary);
    ASSERT_TRUE(file) << "cannot read " << input_;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                     bytes.size()),
              0);
  }

 private:
  std::filesystem::path input_;
};

// A target without seeds would test nothing.
class NoKeptInputs : public ::testing::Test {
 public:
  void TestBody() override { FAIL() << "no inputs kept for " << TargetSuite; }
};

const bool registered = [] {
  const std::vector<std::filesystem::path> inputs = KeptInputs();
  for (const std::filesystem::path& input : inputs) {
    ::testing::RegisterTest(TargetSuite, TestName(input).c_str(), nullptr, nullptr, __FILE__,
                            __LINE__, [input]() -> ::testing::Test* { return new KeptInput(input); });
  }
  if (inputs.empty()) {
    ::testing::RegisterTest(TargetSuite, "kept_inputs", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new NoKeptInputs(); });
  }
  return true;
}();

}  // namespace
