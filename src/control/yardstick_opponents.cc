/*
 * Chooses the hall's set once, when the object is built, and hands that kept list to the draw made
 * for each battle's second fighter.
 */
#include "control/yardstick_opponents.h"

#include "battle/occasional_opponent.h"
#include "hall/hall_yardstick.h"

namespace quillora {

std::vector<std::string> yardstickMembers(const ProgramContext& ctx,
                                          const std::string& hallBench) {
  return chooseHallYardstick(ctx, hallBench).opponents;
}

// Later changes to ctx do not reach members_.
YardstickOpponents::YardstickOpponents(const ProgramContext& ctx,
                                       const std::string& hallBench)
    : members_(yardstickMembers(ctx, hallBench)) {}

std::string YardstickOpponents::opponentFor(
    RandomSource& random, const std::string& neighbourPath) const {
  return occasionalOpponent(random, kYardstickChance, members_, neighbourPath);
}

}  // namespace quillora
