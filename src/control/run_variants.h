// The breeding variants of one run, in one place: what those that keep
// something of their own (the archive, the mutation chances) hold, and the
// few points where the run loop asks them. With none turned on every answer
// is what the run does without them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/elite_grid.h"
#include "control/hall_crossover.h"
#include "control/opponent_archive.h"
#include "control/soup_entrant.h"
#include "control/yardstick_opponents.h"
#include "engine/adaptive_mutation.h"
#include "engine/breeding_variants.h"
#include "engine/evolve_step.h"
#include "engine/random_warrior.h"
#include "platform/random_source.h"
#include "settings/program_context.h"
#include "soup/cell_naming.h"
#include "soup/cell_store.h"

namespace quillora {

class RunVariants {
 public:
  // Throws FileError when the archive's folder cannot be made.
  // hallBench: the hall's set (--hall-bench), for the yardstick opponents;
  // hallDir: the hall's folder ("" for none), for the hall's crossover;
  // benchPool: the run's bench pool, when it has one, whose best enter.
  RunVariants(const ProgramContext& ctx, const BreedingVariants& asked,
              const std::string& hallBench, const std::string& hallDir = "",
              EntrantSource* benchPool = nullptr);
  RunVariants(const RunVariants&) = delete;
  RunVariants& operator=(const RunVariants&) = delete;

  // How far around each fighter the run holds cells: 1, or the tournament's
  // reach.
  int planReach() const;
  // The second fighter for a draw of neighbourPath.
  std::string opponentFor(RandomSource& random,
                          const std::string& neighbourPath) const;
  // The cell whose warrior breeds the child over loser: winner, or with the
  // tournament the best of it and two neighbours of the loser. winnerText,
  // the winner's file as it now is, is dropped when another parent is
  // chosen. Throws FileError when a cell file cannot be read.
  CellPos parentFor(RandomSource& random, CellStore& cells, CellPos winner,
                    CellPos loser,
                    std::optional<std::string_view>& winnerText) const;
  // The settings a child is bred with, and a new warrior made.
  const ProgramContext& breeding() const;
  // A warrior from outside breeding that takes the place of the child of
  // the run's fight number fights in the loser's cell, when an entrant is
  // due and the loser's region is weak: written over the loser through
  // cells, and told as a child. nullopt (no draw, nothing read) when none
  // is due. Throws FileError when a file cannot be read or written.
  std::optional<EvolveResult> entrantFor(RandomSource& random, CellStore& cells,
                                         const CellFile& loser, long fights);
  // A child bred in the run's fight number fights by a winner whose text,
  // its win recorded, is recorded (when attraction keeps wins).
  void childBred(const std::string& species,
                 const std::optional<std::string>& recorded, long fights);

 private:
  const ProgramContext& ctx_;
  // With strong tables, the run's context with them; else ctx_.
  std::optional<ProgramContext> strong_;
  const ProgramContext& bred_;
  bool tournament_;
  std::optional<OpponentArchive> archive_;
  std::optional<YardstickOpponents> yardstick_;
  std::optional<AdaptiveMutation> adaptive_;
  std::optional<EliteGrid> elites_;
  std::optional<HallCrossover> hallCross_;
  // The sources of entrants turned on, in the order they are asked.
  std::vector<EntrantSource*> entrants_;
  WeakRegionGate weakRegions_;
};

}  // namespace quillora
