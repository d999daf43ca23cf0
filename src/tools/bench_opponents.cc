#include "tools/bench_opponents.h"

#include <glob.h>
#include <sys/stat.h>

#include <algorithm>

#include "settings/settings.h"

namespace quillora {

std::vector<std::string> listBenchOpponents(const std::string& benchdir,
                                            const std::string& benchmask) {
  const std::string pattern = benchdir + kPathSeparator + benchmask;
  glob_t found{};
  std::vector<std::string> paths;
  if (::glob(pattern.c_str(), GLOB_NOSORT | GLOB_TILDE, nullptr, &found) == 0) {
    for (std::size_t i = 0; i < found.gl_pathc; ++i) {
      struct stat st;
      if (::stat(found.gl_pathv[i], &st) == 0 && S_ISREG(st.st_mode)) {
        paths.emplace_back(found.gl_pathv[i]);
      }
    }
  }
  ::globfree(&found);
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace quillora
