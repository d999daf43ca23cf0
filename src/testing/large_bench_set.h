// A benchmark set large enough for the hall to screen against: the shipped
// thirteen copied four times under names w00.red ... w51.red, and beside it
// the first pass the hall fights, every fifth of them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace quillora {

// Makes the folders set and, when not empty, fifth.
inline void makeLargeBenchSet(const std::string& set,
                              const std::string& fifth = "") {
  namespace fs = std::filesystem;
  fs::create_directories(set);
  if (!fifth.empty()) fs::create_directories(fifth);
  const std::string nanotest = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  int n = 0;
  for (int copy = 0; copy < 4; ++copy) {
    for (const auto& file : fs::directory_iterator(nanotest)) {
      char name[16];
      std::snprintf(name, sizeof name, "w%02d.red", n);
      fs::copy_file(file.path(), set + "/" + name);
      if (!fifth.empty() && n % 5 == 0) {
        fs::copy_file(file.path(), fifth + "/" + name);
      }
      ++n;
    }
  }
}

}  // namespace quillora
