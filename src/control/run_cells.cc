#include "control/run_cells.h"

#include <algorithm>

#include "soup/cell_naming.h"
#include "soup/soup_temp_files.h"
#include "soup/written_behind_cells.h"

namespace quillora {

RunCells::RunCells(const ProgramContext& ctx, int jobs) {
  if (jobs <= 1) {
    for (const char* name :
         {kChildTempName, kWinnerTempName, kMigrantTempName}) {
      stores_.push_back(
          std::make_unique<DiskCells>(soupFilePath(ctx, name), &texts_));
    }
  } else {
    // One writer per eight battles in flight, as a writer keeps up with the
    // replacements of about eight.
    const int writers = std::min(kMaxCellWriters, 1 + jobs / 8);
    std::vector<std::string> files;
    for (int writer = 0; writer < writers; ++writer) {
      files.push_back(soupFilePath(ctx, cellWriterTempName(writer)));
    }
    stores_.push_back(std::make_unique<WrittenBehindCells>(
        std::move(files), soupFilePath(ctx, kLandingTempName)));
  }
  children_ = stores_.front().get();
  wins_ = stores_[std::min<std::size_t>(1, stores_.size() - 1)].get();
  migrants_ = stores_.back().get();
}

// Stores written at once share what they know of each file, so one of them
// tells; a store written behind is the run's only one.
bool RunCells::refresh(const std::string& path) {
  return fighters().refresh(path);
}

void RunCells::land(const std::vector<std::string>& paths) {
  for (const auto& store : stores_) store->land(paths);
}

void RunCells::landAll() {
  for (const auto& store : stores_) store->landAll();
}

}  // namespace quillora
