#include "control/yardstick_opponents.h"

#include "control/occasional_opponent.h"
#include "tools/hall/hall_yardstick.h"

namespace quillora {

YardstickOpponents::YardstickOpponents(const ProgramContext& ctx,
                                       const std::string& hallBench)
    : members_(chooseHallYardstick(ctx, hallBench).opponents) {}

std::string YardstickOpponents::opponentFor(
    RandomSource& random, const std::string& neighbourPath) const {
  return occasionalOpponent(random, kYardstickChance, members_, neighbourPath);
}

}  // namespace quillora
