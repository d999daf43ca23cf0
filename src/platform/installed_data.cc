/*
 * Lists the data folders to try, first the one found relative to the running program, then the one
 * fixed at build time.
 */
#include "platform/installed_data.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace quillora {

std::vector<std::string> installedDataDirs() {
  std::vector<std::string> dirs;
  std::error_code error;
  const std::filesystem::path program =
      std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && program.has_parent_path()) {
    // The path is tidied as text only, so that the comparison below can recognise the same folder.
    dirs.push_back(
        (program.parent_path() / QUILLORA_DATA_FROM_BIN).lexically_normal());
  }
  const std::string prefixData = QUILLORA_DATA_DIR;
  if (std::find(dirs.begin(), dirs.end(), prefixData) == dirs.end()) {
    dirs.push_back(prefixData);
  }
  return dirs;
}

}  // namespace quillora
