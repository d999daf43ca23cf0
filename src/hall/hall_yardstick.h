// What the hall of fame measures its warriors against. By default the broad
// benchmark set shipped with the program (nanozoo, bred by Quillora itself)
// when the run's settings are the ones that set was bred for, which a small
// file in its folder records; otherwise benchdir, as key B. Where the set
// records its members' own scores, a hall score can be told as a standing
// among them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/program_context.h"

namespace quillora {

inline constexpr const char* kBroadSetName = "nanozoo";
// In a set's folder: the settings its warriors were bred for, as lines
// "coresize 80", "maxlen 5", "processes 80", "cycles 800", "mindistance 5".
inline constexpr const char* kBredForFileName = "bred-for.txt";
// In a set's folder: "rounds 250", then one line "<file> <score>" per
// member, its score against the whole set with fixed positions.
inline constexpr const char* kMemberScoresFileName = "scores.txt";

struct HallYardstick {
  std::string dir;                     // the opponents' folder
  std::string mask;                    // their file mask
  std::vector<std::string> opponents;  // their paths, sorted
  float rounds = 0;
  // The members' own scores, ascending, when the set records them for
  // these rounds; empty otherwise.
  std::vector<float> memberScores;
  // One line to say at start when the hall does not measure against the
  // set it was asked for, and why; empty when it does.
  std::string note;

  // e.g. "nanozoo (163 warriors), 250 rounds".
  std::string against() const;
  // e.g. "better than 140 of 163 set members", or past the strongest
  // "better than all 163 set members, 6.5 above the strongest"; empty
  // without member scores.
  std::string standing(float score) const;
};

// The yardstick of a run with ctx's settings. hallBench is the set asked
// for (--hall-bench), empty for the broad set; a relative folder missing in
// the working folder is looked for in ctx.dataDirs, as benchdir is. A set
// whose bred-for file names other settings than the run's, or a default set
// that is not found, gives benchdir with benchmask and a note.
HallYardstick chooseHallYardstick(const ProgramContext& ctx,
                                  const std::string& hallBench);

// Returns true iff the bred-for text names exactly the settings' core size,
// processes, cycles and the simulator's maximum length and minimum
// distance (maxpmlen, which the benchmark gives pmars as -l and -d).
bool bredForSettings(const std::string& bredForText, const Settings& settings);

}  // namespace quillora
