#include "control/run_files.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "base/text_file.h"
#include "battle/shell_battle_launcher.h"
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

bool RunFiles::removeAllButStopFile() const {
  // Only runs of several battles in flight make the other slots' files.
  for (int slot = 1; slot < slots_; ++slot) {
    deleteFile(slotScoreFile(ctx_, slot));
  }
  const bool scoreFileRemoved = gone(ctx_.scoreFile);
  removeSoupTempFiles(ctx_);
  return scoreFileRemoved;
}

bool RunFiles::removeAll() const {
  const bool stopFileRemoved = gone(ctx_.settings.deletefile);
  return removeAllButStopFile() && stopFileRemoved;
}

}  // namespace quillora
