// The parent side of breeding: the survey of the winner's eight neighbours,
// the scan of the winner's header lines, the choice of a mate by crossmode
// and attraction, and the crossover rule that decides, field by field,
// whether the child's text comes from the winner or from the mate.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_file.h"
#include "platform/random_source.h"
#include "settings/program_context.h"
#include "soup/cell_store.h"
#include "soup/warrior_format.h"

namespace quillora {

// One of the winner's neighbours as readWarriorHeader delivers it. A
// candidate is eligible while its length is above 0.
struct MateCandidate {
  std::string name;
  std::string species;
  std::string origin;
  int length = 0;
  float wins = 0;
  float score = 0;
};

// The eight candidates by direction, with the text of every neighbour file
// that was read, so that the chosen mate need not be read a second time.
struct NeighbourSurvey {
  std::array<MateCandidate, 8> candidates;
  std::array<std::string, 8> texts;
};

// Reads the header of each neighbour of the winner's cell (directions 0..7,
// no wrap-around, no range check); the loser's cell stays a cleared
// candidate, and so does a cell whose file cannot be opened. Throws FileError
// when an opened file cannot be read.
NeighbourSurvey surveyNeighbours(const ProgramContext& ctx, CellStore& cells,
                                 std::string_view winnerName,
                                 std::string_view loserName);

// What the breeding step uses of the winner's first eight lines.
struct WinnerScan {
  std::string origin;
  float generation = 0;
};

// Reads exactly eight lines from lines into scan: ";origin " and
// ";generation " lines, leading blanks removed, in lower case. Returns false
// iff the text holds fewer than eight lines.
bool scanWinnerHeader(LineCursor& lines, WinnerScan& scan);

// The winner as the mate filters see it: species and length only for
// crossmode 1 and 3 (from readWarriorHeader), origin from the header scan.
struct WinnerTraits {
  std::string species;
  std::string origin;
  int length = 0;
};

// Disqualifies candidates (length set to 0) by crossmode, then, with
// attraction on, every candidate whose score * wins is below the best such
// product (at least 0). Returns the number of candidates still eligible.
int filterCandidates(const ProgramContext& ctx,
                     std::array<MateCandidate, 8>& candidates,
                     const WinnerTraits& winner);

// Returns the mate's direction, drawing d = INT(r * 8) until candidate d is
// eligible, or nullopt (no draw) when crossmode is 0 or no candidate is left
// after filterCandidates.
std::optional<int> selectMate(const ProgramContext& ctx, RandomSource& random,
                              std::array<MateCandidate, 8>& candidates,
                              const WinnerTraits& winner);

// Crossover state of one child: the current source, and the mate's lines
// while the mate is active (in use and its end line not yet read).
class Crossover {
 public:
  enum class Source { kWinner, kMate };

  // mateLines: the mate's text past its eight header lines, or nullptr when
  // there is no mate.
  explicit Crossover(LineCursor* mateLines) : mateLines_(mateLines) {}

  // Once before the first line: the mate when r > flipstart. Draws whether or
  // not there is a mate.
  void drawInitialSource(const ProgramContext& ctx, RandomSource& random);

  // After each line read from the winner, its end line included: reads the
  // mate's next line while the mate is active; a line beginning "end " ends
  // the mate. Returns false iff the mate's text ended before its end line.
  bool readMateLine();

  // For each winner line that is not its end line: toggles the source when
  // r < fliplinechance, while the mate is active.
  void lineFlip(const ProgramContext& ctx, RandomSource& random);

  // Before each of the six fields: while the mate is active toggles the
  // source when r < flipitemchance, otherwise returns to the winner. Returns
  // the source of the field; a field from the mate marks the child crossed.
  Source takeItem(const ProgramContext& ctx, RandomSource& random);

  bool mateActive() const { return mateLines_ != nullptr && !mateEnded_; }
  // The mate's current line (lower case) cut into fields.
  const RedcodeLine& mateFields() const { return mateFields_; }
  bool crossed() const { return crossed_; }

 private:
  LineCursor* mateLines_;
  bool mateEnded_ = false;
  Source source_ = Source::kWinner;
  RedcodeLine mateFields_;
  bool crossed_ = false;
};

}  // namespace quillora
