// The bench pool's battles in the run's own slots: every kPoolShare-th
// battle the run starts waits in its slot behind one battle of the pool's
// (its candidate against a member of the set), while no other of the
// pool's is in flight; the pool is told the candidate's score and the
// run's battle then starts in the slot. The run sees one battle per fight,
// which takes a little longer now and then. A pool battle without a score
// ends its fight as the fight's own would.
#pragma once

#include <optional>
#include <string>

#include "battle/battle_set_over.h"
#include "control/bench_pool.h"
#include "engine/breeding_variants.h"
#include "platform/random_source.h"
#include "settings/program_context.h"

namespace quillora {

inline constexpr int kPoolShare = 8;

class PoolBattles final : public BattleSetOver {
 public:
  PoolBattles(BattleSet& battles, BenchPool& pool, RandomSource& random)
      : BattleSetOver(battles), pool_(pool), random_(random) {}

  void start(int slot, const std::string& first,
             const std::string& second) override;
  std::optional<FinishedBattle> waitForFinished() override;
  void abortAll() override;
  // The pool's battles fight files outside the run's cells: the launcher
  // reads every file itself.
  bool readWarriorsFrom(CellStore*) override { return false; }

 private:
  struct Waiting {
    std::string first;
    std::string second;
  };

  BenchPool& pool_;
  RandomSource& random_;
  long started_ = 0;
  int poolSlot_ = -1;  // the slot of the pool's battle in flight
  Waiting waiting_;    // the run's battle behind it
};

// A run's battles as bench-pool wants them: with the variant on, the bench
// pool of the soup (against the hall's set, hallBench as --hall-bench gives
// it) and its battles in front of the run's; else the run's battles alone.
class BenchPoolBattles {
 public:
  // Throws FileError when the pool's folder cannot be made.
  BenchPoolBattles(const ProgramContext& ctx, BattleSet& battles,
                   RandomSource& random, const BreedingVariants& variants,
                   const std::string& hallBench);

  BattleSet& battles() { return pooled_ ? *pooled_ : battles_; }
  // The pool, whose best enter the soup; nullptr without the variant.
  BenchPool* pool() { return pool_ ? &*pool_ : nullptr; }

 private:
  BattleSet& battles_;
  std::optional<BenchPool> pool_;
  std::optional<PoolBattles> pooled_;
};

}  // namespace quillora
