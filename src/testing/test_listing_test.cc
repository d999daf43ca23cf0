// The test executable's own listing: ctest finds a test by the name the
// listing gives it, so every name must read the same at every discovery and
// a parameterised test must not be listed by its parameter's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace quillora {
namespace {

// The lines that the test executable lists, run once more.
std::vector<std::string> listing() {
  const std::string self =
      std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command =
      quoteShellArgument(self) + " --gtest_list_tests 2>&1";
  std::vector<std::string> lines;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return lines;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  ::pclose(pipe);
  return lines;
}

TEST(TestListingTest, NamesAreTheSameTwiceAndShowNoRawBytes) {
  const std::vector<std::string> first = listing();
  const std::vector<std::string> second = listing();
  ASSERT_NE(std::find(first.begin(), first.end(), "TestListingTest."),
            first.end());
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].find("-byte object <"), std::string::npos) << first[i];
    if (first[i] != second[i]) {
      ADD_FAILURE() << "listed differently: " << first[i]
                    << "\nthen: " << second[i];
    }
  }
}

}  // namespace
}  // namespace quillora
