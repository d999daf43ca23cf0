/*
 * Picks a breeding partner from the cells around the winner, then tracks which parent supplies
 * each field of the child. The survey fills one slot per direction; the filters strike a slot out
 * by setting its length to 0, and the draw accepts a slot whose length is still above 0, so one
 * direction indexes candidates and texts alike. Crossover keeps the current source between calls
 * and reads the mate through a borrowed cursor, which must outlive it. Its calls go line by line:
 * readMateLine, lineFlip, then takeItem per field.
 */
#include "engine/mate_selection.h"

#include <algorithm>

#include "base/number_text.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

int crossmodeOf(const ProgramContext& ctx) {
  return intOfClamped(ctx.settings.crossmode);
}

}  // namespace

NeighbourSurvey surveyNeighbours(const ProgramContext& ctx, CellStore& cells,
                                 std::string_view winnerName,
                                 std::string_view loserName) {
  const TagPair winner = parseCellTag(ctx, winnerName);
  const TagPair loser = parseCellTag(ctx, loserName);
  NeighbourSurvey survey;
  for (int d = 0; d < 8; ++d) {
    // Tags hold the row first and the column second, hence the swapped arguments: 03_01 is x 1, y
    // 3.
    const CellPos pos = neighbourOf(winner.second, winner.first, d);
    if (pos.x == loser.second && pos.y == loser.first) continue;
    std::string& text = survey.texts[static_cast<std::size_t>(d)];
    if (!cells.read(cellPath(ctx, pos.x, pos.y), text)) continue;
    const WarriorHeader header = scanWarriorHeader(text);
    MateCandidate& candidate = survey.candidates[static_cast<std::size_t>(d)];
    candidate.name = cellFileName(ctx, pos.x, pos.y);
    candidate.species = header.species;
    candidate.origin = header.origin;
    candidate.length = header.length;
    candidate.wins = header.wins;
    candidate.score = header.score;
  }
  return survey;
}

bool scanWinnerHeader(LineCursor& lines, WinnerScan& scan) {
  for (int i = 0; i < 8; ++i) {
    std::string_view raw;
    if (!lines.next(raw)) return false;
    const std::string line = toLower(trimLeadingSpaces(raw));
    // The keyword with its blank is 8 characters, so a line must be longer to carry a value; a
    // bare keyword leaves the field as it was.
    if (line.size() > 8 && startsWith(line, ";origin ")) {
      scan.origin = line.substr(8);
    }
    if (line.size() > 12 && startsWith(line, ";generation ")) {
      scan.generation = readNumber(std::string_view(line).substr(12));
    }
  }
  return true;
}

int filterCandidates(const ProgramContext& ctx,
                     std::array<MateCandidate, 8>& candidates,
                     const WinnerTraits& winner) {
  const int crossmode = crossmodeOf(ctx);
  for (MateCandidate& c : candidates) {
    const bool differs = (crossmode == 1 && c.species != winner.species) ||
                         (crossmode == 2 && c.origin != winner.origin) ||
                         (crossmode == 3 && c.length != winner.length);
    if (differs) c.length = 0;
  }
  if (ctx.settings.attraction != 0) {
    // Starting at 0 drops negative products yet keeps all eligible candidates when their products
    // are 0. Products 12, 30 and 30 leave both thirties, since only smaller ones are struck out.
    float best = 0;
    for (const MateCandidate& c : candidates) {
      if (c.length > 0) best = std::max(best, c.score * c.wins);
    }
    for (MateCandidate& c : candidates) {
      if (c.score * c.wins < best) c.length = 0;
    }
  }
  return static_cast<int>(
      std::count_if(candidates.begin(), candidates.end(),
                    [](const MateCandidate& c) { return c.length > 0; }));
}

std::optional<int> selectMate(const ProgramContext& ctx, RandomSource& random,
                              std::array<MateCandidate, 8>& candidates,
                              const WinnerTraits& winner) {
  if (crossmodeOf(ctx) == 0) return std::nullopt;
  // With no candidate left the draw below would never end; that happens
  // only when every product of a hand-edited win record is negative.
  if (filterCandidates(ctx, candidates, winner) == 0) return std::nullopt;
  // Redrawing after a struck-out direction gives the remaining ones equal chances, so the number
  // of draws varies.
  for (;;) {
    const int d = static_cast<int>(intOf(random.next() * 8.0));
    if (candidates[static_cast<std::size_t>(d)].length > 0) return d;
  }
}

void Crossover::drawInitialSource(const ProgramContext& ctx,
                                  RandomSource& random) {
  source_ =
      random.next() > ctx.settings.flipstart ? Source::kMate : Source::kWinner;
}

bool Crossover::readMateLine() {
  if (!mateActive()) return true;
  std::string_view raw;
  if (!mateLines_->next(raw)) return false;
  const std::string line = toLower(raw);
  // The end line is not split, so mateFields_ keeps the line before it.
  if (startsWith(line, "end ")) {
    mateEnded_ = true;
  } else {
    mateFields_ = splitRedcodeLine(line);
  }
  return true;
}

void Crossover::lineFlip(const ProgramContext& ctx, RandomSource& random) {
  if (mateActive() && random.next() < ctx.settings.fliplinechance) {
    source_ = source_ == Source::kMate ? Source::kWinner : Source::kMate;
  }
}

Crossover::Source Crossover::takeItem(const ProgramContext& ctx,
                                      RandomSource& random) {
  if (mateActive()) {
    if (random.next() < ctx.settings.flipitemchance) {
      source_ = source_ == Source::kMate ? Source::kWinner : Source::kMate;
    }
  } else {
    // This also undoes an initial draw of the mate when there is none, before a field could be
    // taken from it.
    source_ = Source::kWinner;
  }
  if (source_ == Source::kMate) crossed_ = true;
  return source_;
}

}  // namespace quillora
