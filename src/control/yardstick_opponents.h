// The hall's yardstick as occasional opponents: with chance
// kYardstickChance a battle's second fighter is a member of the set the hall
// measures against (the broad set by default, or --hall-bench), drawn at
// random, instead of the neighbour cell. The neighbour stands for the soup,
// as with the archive: when the member wins, the neighbour counts as the
// winner and breeds into the first cell; when the first cell wins, it
// breeds into the neighbour. So every cell now and then meets strength from
// outside its own soup, and a warrior that only beats its neighbours loses
// ground.
#pragma once

#include <string>
#include <vector>

#include "platform/random_source.h"
#include "settings/program_context.h"

namespace quillora {

inline constexpr float kYardstickChance = 0.25f;

// The members of the set the hall of a run with ctx's settings measures
// against, hallBench as --hall-bench gives it ("" for the broad set).
std::vector<std::string> yardstickMembers(const ProgramContext& ctx,
                                          const std::string& hallBench);

class YardstickOpponents {
 public:
  // The yardstickMembers of ctx and hallBench.
  YardstickOpponents(const ProgramContext& ctx, const std::string& hallBench);

  // The second fighter of a battle whose neighbour is neighbourPath.
  std::string opponentFor(RandomSource& random,
                          const std::string& neighbourPath) const;

 private:
  std::vector<std::string> members_;
};

}  // namespace quillora
