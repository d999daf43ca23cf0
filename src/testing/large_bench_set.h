// A benchmark set large enough for the hall to race warriors against: the
// shipped thirteen copied four times under names w00.red ... w51.red, and
// beside it the first group the hall fights (w00, w20, w40).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace quillora {

// Makes the folders set and, when not empty, first.
inline void makeLargeBenchSet(const std::string& set,
                              const std::string& first = "") {
  namespace fs = std::filesystem;
  fs::create_directories(set);
  if (!first.empty()) fs::create_directories(first);
  const std::string nanotest = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  int n = 0;
  for (int copy = 0; copy < 4; ++copy) {
    for (const auto& file : fs::directory_iterator(nanotest)) {
      char name[16];
      std::snprintf(name, sizeof name, "w%02d.red", n);
      fs::copy_file(file.path(), set + "/" + name);
      if (!first.empty() && n % 20 == 0) {
        fs::copy_file(file.path(), first + "/" + name);
      }
      ++n;
    }
  }
}

}  // namespace quillora
