// A benchmark set large enough for the hall to race warriors against: the
// shipped thirteen copied four times under names w00.red ... w51.red, and
// beside it the first tenth the hall fights (w00, w10, ..., w50).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace quillora {

// Makes the folders set and, when not empty, tenth.
inline void makeLargeBenchSet(const std::string& set,
                              const std::string& tenth = "") {
  namespace fs = std::filesystem;
  fs::create_directories(set);
  if (!tenth.empty()) fs::create_directories(tenth);
  const std::string nanotest = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  int n = 0;
  for (int copy = 0; copy < 4; ++copy) {
    for (const auto& file : fs::directory_iterator(nanotest)) {
      char name[16];
      std::snprintf(name, sizeof name, "w%02d.red", n);
      fs::copy_file(file.path(), set + "/" + name);
      if (!tenth.empty() && n % 10 == 0) {
        fs::copy_file(file.path(), tenth + "/" + name);
      }
      ++n;
    }
  }
}

}  // namespace quillora
