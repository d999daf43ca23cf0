// The files an evolution run makes beside its cells: the stop file, the
// score files of its slots and the soup's working files (soup_temp_files.h).
#pragma once

#include "settings/program_context.h"

namespace quillora {

// The one line of the stop file.
inline constexpr const char* kStopFileLine =
    "Delete this file to stop Quillora";

class RunFiles {
 public:
  // slots: the battles in flight at most.
  RunFiles(const ProgramContext& ctx, int slots) : ctx_(ctx), slots_(slots) {}

  // Removes the working files a run that did not end left behind, so that
  // they never stand in this one's way, and makes the stop file new (so
  // that nothing by its name, a link, is written through). Throws FileError
  // when the stop file cannot be made.
  void begin() const;
  // Removes the score files and the working files. Returns true iff the
  // score file of slot 0 is gone: it may be gone already (a battle whose
  // command never ran leaves none), and only one that stays behind is a
  // failed deletion.
  bool removeAllButStopFile() const;
  // The same and the stop file. Returns true iff the stop file and the
  // score file of slot 0 are gone; a stop file gone already (deleted while
  // new warriors were tested) is no failed deletion.
  bool removeAll() const;

 private:
  const ProgramContext& ctx_;
  int slots_;
};

}  // namespace quillora
