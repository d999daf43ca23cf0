/*
 * Finds the benchmark's opponents through glob and stat, and resolves a relative opponent folder
 * against the data folders. The two functions share no state, so a caller can resolve the folder
 * first and list the result.
 */
#include "tools/bench_opponents.h"

#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "settings/settings.h"

namespace quillora {

std::vector<std::string> listBenchOpponents(const std::string& benchdir,
                                            const std::string& benchmask) {
  const std::string pattern = benchdir + kPathSeparator + benchmask;
  glob_t found{};
  std::vector<std::string> paths;
  // Any nonzero result, no match included, leaves paths empty; the sort below makes glob's own
  // sorting needless.
  if (::glob(pattern.c_str(), GLOB_NOSORT | GLOB_TILDE, nullptr, &found) == 0) {
    for (std::size_t i = 0; i < found.gl_pathc; ++i) {
      struct stat st;
      // stat follows links, so a link to a file passes and a dangling link fails.
      if (::stat(found.gl_pathv[i], &st) == 0 && S_ISREG(st.st_mode)) {
        paths.emplace_back(found.gl_pathv[i]);
      }
    }
  }
  ::globfree(&found);
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string benchDirectory(const std::string& benchdir,
                           const std::vector<std::string>& dataDirs) {
  std::error_code error;
  if (benchdir.empty() || benchdir[0] == '/' || benchdir[0] == '~' ||
      std::filesystem::is_directory(benchdir, error)) {
    return benchdir;
  }
  for (const std::string& dataDir : dataDirs) {
    const std::string installed = dataDir + kPathSeparator + benchdir;
    if (std::filesystem::is_directory(installed, error)) return installed;
  }
  return benchdir;
}

}  // namespace quillora
