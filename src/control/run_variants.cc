/*
 * Sets up the breeding variants a run asked for and answers its questions from those that are on,
 * falling back to the plain choice otherwise. Opponent, parent and breeding settings each have
 * their own question, and an entrant may fill the loser's cell in place of a child. What childBred
 * is told goes to the archive, the elite grid and the adaptive mutation, which later answers
 * consult.
 */
#include "control/run_variants.h"

#include "engine/parent_tournament.h"
#include "engine/strong_tables.h"

namespace quillora {

// ctx is kept by reference and must outlive this object. bred_ refers to strong_ or ctx_, so both
// have to be initialised before it.
RunVariants::RunVariants(const ProgramContext& ctx,
                         const BreedingVariants& asked,
                         const std::string& hallBench,
                         const std::string& hallDir, EntrantSource* benchPool)
    : ctx_(ctx),
      strong_(asked.strongTables
                  ? std::optional<ProgramContext>(withStrongTables(ctx))
                  : std::nullopt),
      bred_(strong_ ? *strong_ : ctx_),
      tournament_(asked.tournament) {
  if (asked.archiveOpponents) archive_.emplace(soupFilePath(ctx, kArchiveDir));
  if (asked.yardstickOpponents) yardstick_.emplace(ctx, hallBench);
  if (asked.adaptiveMutation) adaptive_.emplace(bred_);
  if (asked.eliteGrid) {
    elites_.emplace(soupFilePath(ctx, kElitesDir),
                    static_cast<int>(ctx.settings.maxlen));
    // The list points into this object's own optionals, which must not be reset or refilled later.
    // The order of these pushes is the order of asking: elites, hall, bench pool.
    entrants_.push_back(&*elites_);
  }
  if (asked.hallCrossover) {
    hallCross_.emplace(ctx, hallDir);
    entrants_.push_back(&*hallCross_);
  }
  if (benchPool != nullptr) entrants_.push_back(benchPool);
}

int RunVariants::planReach() const {
  return tournament_ ? kTournamentReach : 1;
}

std::string RunVariants::opponentFor(RandomSource& random,
                                     const std::string& neighbourPath) const {
  // Each variant draws only when the one before it kept the neighbour.
  std::string opponent =
      archive_ ? archive_->opponentFor(random, neighbourPath) : neighbourPath;
  if (yardstick_ && opponent == neighbourPath) {
    opponent = yardstick_->opponentFor(random, neighbourPath);
  }
  return opponent;
}

CellPos RunVariants::parentFor(
    RandomSource& random, CellStore& cells, CellPos winner, CellPos loser,
    std::optional<std::string_view>& winnerText) const {
  if (!tournament_) return winner;
  const CellPos parent =
      tournamentParent(ctx_, random, cells, winner, loser, winnerText);
  // Left set, it would pass the winner's text off as that of the chosen parent.
  if (!(parent == winner)) winnerText.reset();
  return parent;
}

const ProgramContext& RunVariants::breeding() const {
  return adaptive_ ? adaptive_->context() : bred_;
}

std::optional<EvolveResult> RunVariants::entrantFor(RandomSource& random,
                                                    CellStore& cells,
                                                    const CellFile& loser,
                                                    long fights) {
  std::vector<EntrantSource*> due;
  for (EntrantSource* source : entrants_) {
    if (source->ready(fights)) due.push_back(source);
  }
  // The region is checked only once a source is due, which spares most of the work when none is.
  if (due.empty() || !weakRegions_.weak(ctx_, cells, {loser.x, loser.y})) {
    return std::nullopt;
  }
  for (EntrantSource* source : due) {
    std::optional<std::string> text = source->take(random, loser, fights);
    // The first source to give a text wins; one that is due but gives nothing passes the turn to
    // the next.
    if (text) return placeEntrant(cells, loser, std::move(*text));
  }
  return std::nullopt;
}

void RunVariants::childBred(const std::string& species,
                            const std::optional<std::string>& recorded,
                            long fights) {
  if (adaptive_) adaptive_->noteChild(species);
  // Without a recorded text the archive and the grid get nothing, though the mutation still notes
  // the species.
  if (archive_ && recorded) archive_->offer(*recorded, fights);
  if (elites_ && recorded) elites_->offer(*recorded);
}

}  // namespace quillora
