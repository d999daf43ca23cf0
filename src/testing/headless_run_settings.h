// Settings for a headless run in a temporary directory: the soup, the stop
// file and the work files all lie in it.
#pragma once

#include <filesystem>

#include "settings/settings.h"
#include "testing/temp_dir.h"

namespace quillora {

// Points s at dir for a headless run on an xsize x ysize soup and makes the
// soup folder.
inline void placeHeadlessRun(Settings& s, const TempDir& dir, float xsize,
                             float ysize) {
  s.soupdir = dir.file("soup");
  s.deletefile = dir.file("DeleteMe");
  s.tempbase = dir.file("qltemp");
  s.xsize = xsize;
  s.ysize = ysize;
  s.displaysoup = 0;
  std::filesystem::create_directory(s.soupdir);
}

}  // namespace quillora
