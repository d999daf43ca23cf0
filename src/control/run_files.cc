#include "control/run_files.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "base/text_file.h"
#include "soup/soup_temp_files.h"

namespace quillora {
namespace {

// True iff the file at path was deleted or is not there.
bool gone(const std::string& path) {
  std::error_code ignored;
  return deleteFile(path) || !std::filesystem::exists(path, ignored);
}

}  // namespace

void RunFiles::begin() const {
  removeSoupTempFiles(ctx_);
  createNewTextFile(ctx_.settings.deletefile,
                    std::string(kStopFileLine) + std::string(kLineEnd));
}

bool RunFiles::removeAll() const {
  const bool stopFileRemoved = gone(ctx_.settings.deletefile);
  removeSoupTempFiles(ctx_);
  return stopFileRemoved;
}

}  // namespace quillora
