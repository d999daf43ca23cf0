// The files an evolution run makes beside its cells: the stop file and the
// soup's working files (soup_temp_files.h). Its battles' work files are
// their launcher's (BattleSet::removeWorkFiles).
#pragma once

#include "settings/program_context.h"

namespace quillora {

// The one line of the stop file.
inline constexpr const char* kStopFileLine =
    "Delete this file to stop Quillora";

class RunFiles {
 public:
  explicit RunFiles(const ProgramContext& ctx) : ctx_(ctx) {}

  // Removes the working files a run that did not end left behind, so that
  // they never stand in this one's way, and makes the stop file new (so
  // that nothing by its name, a link, is written through). Throws FileError
  // when the stop file cannot be made.
  void begin() const;
  // Removes the working files and the stop file. Returns true iff the stop
  // file is gone; a stop file gone already (deleted while new warriors were
  // tested) is no failed deletion.
  bool removeAll() const;

 private:
  const ProgramContext& ctx_;
};

}  // namespace quillora
