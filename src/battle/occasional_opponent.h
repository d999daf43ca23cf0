// The draw shared by the variants that now and then bring a warrior from
// outside the soup into a fight in a neighbour's place.
#pragma once

#include <string>
#include <vector>

#include "platform/random_source.h"

namespace quillora {

// With chance (one draw, none when members is empty) a member drawn at
// random (a second draw), else neighbourPath.
std::string occasionalOpponent(RandomSource& random, float chance,
                               const std::vector<std::string>& members,
                               const std::string& neighbourPath);

}  // namespace quillora
