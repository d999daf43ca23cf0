/*
 * Holds each variant that was asked for in an optional, or a flag for the tournament, and falls
 * back on the plain answer when it is off: the given neighbour, the winner, the run's own
 * settings. The run's bred children come back through childBred, which passes them on to the
 * mutation chances and the archive.
 */
#include "control/run_variants.h"

#include "engine/parent_tournament.h"

namespace quillora {

RunVariants::RunVariants(const ProgramContext& ctx,
                         const BreedingVariants& asked,
                         const std::string& hallBench)
    : ctx_(ctx), tournament_(asked.tournament) {
  if (asked.archiveOpponents) archive_.emplace(soupFilePath(ctx, kArchiveDir));
  if (asked.yardstickOpponents) yardstick_.emplace(ctx, hallBench);
  if (asked.adaptiveMutation) adaptive_.emplace(ctx);
}

int RunVariants::planReach() const {
  return tournament_ ? kTournamentReach : 1;
}

std::string RunVariants::opponentFor(RandomSource& random,
                                     const std::string& neighbourPath) const {
  // Each variant draws only when the one before it kept the neighbour.
  std::string opponent =
      archive_ ? archive_->opponentFor(random, neighbourPath) : neighbourPath;
  // An unchanged path is the sign that the archive kept the neighbour, so a yardstick never
  // replaces an archive opponent.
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
  // The text is the winner's; kept here, it would be paired with another parent's cell.
  if (!(parent == winner)) winnerText.reset();
  return parent;
}

const ProgramContext& RunVariants::breeding() const {
  return adaptive_ ? adaptive_->context() : ctx_;
}

void RunVariants::childBred(const std::string& species,
                            const std::optional<std::string>& recorded,
                            long fights) {
  if (adaptive_) adaptive_->noteChild(species);
  if (archive_ && recorded) archive_->offer(*recorded, fights);
}

}  // namespace quillora
