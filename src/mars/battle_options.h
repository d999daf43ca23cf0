// The settings of one battle, with pmars's defaults, and a reader of pmars's
// own command line (the options its batch build takes for a two-warrior
// battle) so that a pmars command can be fought by the built-in simulator.
#pragma once

#include <string>
#include <vector>

namespace quillora::mars {

// Where the second warrior's positions come from (the first always stands at
// 0): without -P a position a round, with -P the seed of pmars's draw from
// every position and first mover.
enum class Positions {
  kRandom,       // drawn from the caller's PositionSource
  kFixedSeries,  // -f: pmars's generator seeded from the warriors' checksum
  kFixed         // -F n: pmars's generator seeded from n (n the first one)
};

struct BattleOptions {
  int coresize = 8000;   // -s
  int processes = 8000;  // -p, a warrior
  long cycles = 80000;   // -c, a warrior: a round runs 2 * cycles steps
  int rounds = 1;        // -r
  int maxLength = 100;   // -l
  int minDistance = 0;   // -d; 0: maxLength, as pmars takes it
  int pspaceSize = 0;    // -S; 0: pmars's default for the core size
  Positions positions = Positions::kRandom;
  int fixedPosition = 0;   // -F, with Positions::kFixed
  bool permutate = false;  // -P: each position and first mover at most once
  bool brief = false;      // -b: only the scores on standard output
  friend bool operator==(const BattleOptions&, const BattleOptions&) = default;
};

// The minimum distance and p-space size the battle runs with.
int effectiveMinDistance(const BattleOptions& options);
int effectivePspaceSize(const BattleOptions& options);

// The options and warrior files of a pmars command line (without the program
// name), or the reason it is refused. `error` is empty iff the command was
// read; it names the refusal as pmars does, or an option pmars takes that the
// built-in simulator does not (-e -k -8 -o -V -Q -= -@).
struct PmarsCommand {
  BattleOptions options;
  std::vector<std::string> warriorFiles;
  std::string error;
};
PmarsCommand parsePmarsOptions(const std::vector<std::string>& args);

}  // namespace quillora::mars
