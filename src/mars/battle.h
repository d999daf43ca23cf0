// Two-warrior battles fought as pmars (-DEXT94 -DSERVER -DPERMUTATE) fights
// them, round for round. A Mars holds every buffer of one battle slot and is
// reused from battle to battle by the one thread that owns it; nothing is
// shared between two Mars objects.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "mars/battle_options.h"
#include "mars/redcode.h"

namespace quillora::mars {

// The source of positions for Positions::kRandom.
class PositionSource {
 public:
  virtual ~PositionSource() = default;
  // Returns a uniform integer in 0..count-1. REQUIRES: count > 0.
  virtual int below(int count) = 0;
};

struct BattleResult {
  std::array<int, 2> score{};  // 3 a win, 1 a tie
  std::array<int, 2> wins{};
  int ties = 0;
  bool cancelled = false;  // the flag was seen: the counts are not a battle's
  friend bool operator==(const BattleResult&, const BattleResult&) = default;
};

// Returns "" iff pmars would fight these warriors with these options;
// otherwise why not (a warrior empty or longer than maxLength, a start
// outside the code, a core too small for the distance, ...).
std::string battleError(const BattleOptions& options, const Warrior& first,
                        const Warrior& second);

// A cell of the core as the simulator keeps it: op is opcode * 8 + modifier,
// as in pmars, and the modes coded for the simulator's tests.
struct CoreCell {
  int a;
  int b;
  std::uint8_t op;
  std::uint8_t aMode;
  std::uint8_t bMode;
};

class Mars {
 public:
  Mars() = default;
  Mars(const Mars&) = delete;
  Mars& operator=(const Mars&) = delete;

  // Fights options.rounds rounds. `positions` is asked only with
  // Positions::kRandom: once a round for the second warrior's place, or with
  // -P once a battle for the seed of its draws. `cancel`, when given, is
  // polled every few thousand steps; once it is true the battle stops with
  // result.cancelled.
  // REQUIRES: battleError(options, first, second) is "".
  BattleResult fight(const BattleOptions& options, const Warrior& first,
                     const Warrior& second, PositionSource* positions,
                     const std::atomic<bool>* cancel = nullptr);

 private:
  std::vector<CoreCell> core_;
  // The core as every round starts: the first warrior at 0, before the
  // second is loaded.
  std::vector<CoreCell> firstLoaded_;
  std::vector<int> queues_;        // one ring of each warrior's processes
  std::vector<int> pspace_;        // both warriors' p-space cells 1..size-1
  std::vector<int> permutations_;  // the positions -P has yet to draw
};

// One battle on a Mars of its own.
BattleResult fight(const BattleOptions& options, const Warrior& first,
                   const Warrior& second, PositionSource* positions,
                   const std::atomic<bool>* cancel = nullptr);

}  // namespace quillora::mars
