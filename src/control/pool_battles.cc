/*
 * Shares one slot between a pool battle and the run's battle it delays: start() parks the run's
 * pair, and waitForFinished() launches it once the pool's result is in. poolSlot_ links the two
 * calls, with -1 for no pool battle in flight.
 */
#include "control/pool_battles.h"

#include "control/yardstick_opponents.h"
#include "soup/cell_naming.h"

namespace quillora {

void PoolBattles::start(int slot, const std::string& first,
                        const std::string& second) {
  // The count goes up on each call, so starts 8, 16, 24 have their turn. A turn that finds a pool
  // battle in flight is dropped, not put off.
  if (++started_ % kPoolShare == 0 && poolSlot_ < 0) {
    if (const auto battle = pool_.nextBattle(random_)) {
      poolSlot_ = slot;
      waiting_ = {first, second};
      battles_.start(slot, battle->first, battle->second);
      return;
    }
  }
  battles_.start(slot, first, second);
}

std::optional<FinishedBattle> PoolBattles::waitForFinished() {
  for (;;) {
    std::optional<FinishedBattle> done = battles_.waitForFinished();
    if (!done || done->slot != poolSlot_) return done;
    // Cleared before the restart, so that the slot's next result is returned as the run's own.
    poolSlot_ = -1;
    if (!done->scores) return done;
    pool_.scored(done->scores->firstScore);
    battles_.start(done->slot, waiting_.first, waiting_.second);
  }
}

void PoolBattles::abortAll() {
  poolSlot_ = -1;
  battles_.abortAll();
}

BenchPoolBattles::BenchPoolBattles(const ProgramContext& ctx,
                                   BattleSet& battles, RandomSource& random,
                                   const BreedingVariants& variants,
                                   const std::string& hallBench)
    : battles_(battles) {
  if (!variants.benchPool) return;
  // pooled_ refers to *pool_, which must therefore be made first.
  pool_.emplace(ctx, yardstickMembers(ctx, hallBench),
                soupFilePath(ctx, kPoolDir));
  pooled_.emplace(battles, *pool_, random);
}

}  // namespace quillora
