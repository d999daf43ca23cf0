// A hall warrior made ready for a hill: the file a Core War player submits,
// with the nano header, a name one can read and say, the author of the
// settings, an ;assert of the core it was bred for (so that a simulator set
// up for another refuses it rather than fight it there), the settings, the
// score it earned and against what, and its code, without the soup's
// bookkeeping (origin, parents, generation, species, wins, score, the
// hall's own line).
#pragma once

#include <string>
#include <string_view>

#include "hall/hall_store.h"
#include "settings/settings.h"

namespace quillora {

// A name made of syllables from a program key: the same key always gives
// the same name, e.g. "Bekame Fozevu".
std::string readableName(const std::string& key);

// The file the export writes when none is given: the readable name in
// lower case, words joined by "-", with ".red".
std::string exportFileName(const HallEntry& entry);

// "CORESIZE==80 && MAXPROCESSES==80 && MAXCYCLES==800 && MAXLENGTH==5 &&
// MINDISTANCE==5": the core of the settings' battles, as pmars's ;assert
// reads it.
std::string coreAssertion(const Settings& settings);

// The clean warrior of a hall entry whose file holds text, bred with
// settings (whose authorline is its author).
std::string exportedWarrior(const HallEntry& entry, std::string_view text,
                            const Settings& settings);

// Writes the rank-th warrior (from 1) of the hall in dir as a clean warrior
// to file ("" for exportFileName). Returns the line that tells what was
// written, or why nothing was ("The hall holds 3 warriors: there is no
// 5th."). Throws FileError when the file cannot be written.
struct ExportResult {
  bool written = false;
  std::string message;
};
ExportResult exportHallWarrior(const std::string& dir, int rank,
                               const Settings& settings, std::string file);

}  // namespace quillora
