// A hall warrior made ready for a hill: the file a Core War player submits,
// with the nano header, a name one can read and say, the author of the
// settings, the score it earned and against what, and its code, without the
// soup's bookkeeping (origin, parents, generation, species, wins, score,
// the hall's own line).
#pragma once

#include <string>
#include <string_view>

#include "hall/hall_store.h"

namespace quillora {

// A name made of syllables from a program key: the same key always gives
// the same name, e.g. "Bekame Fozevu".
std::string readableName(const std::string& key);

// The file the export writes when none is given: the readable name in
// lower case, words joined by "-", with ".red".
std::string exportFileName(const HallEntry& entry);

// The clean warrior of a hall entry whose file holds text.
std::string exportedWarrior(const HallEntry& entry, std::string_view text,
                            const std::string& author);

// Writes the rank-th warrior (from 1) of the hall in dir as a clean warrior
// to file ("" for exportFileName). Returns the line that tells what was
// written, or why nothing was ("The hall holds 3 warriors: there is no
// 5th."). Throws FileError when the file cannot be written.
struct ExportResult {
  bool written = false;
  std::string message;
};
ExportResult exportHallWarrior(const std::string& dir, int rank,
                               const std::string& author, std::string file);

}  // namespace quillora
