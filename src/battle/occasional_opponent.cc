/*
 * Swaps a neighbour for a randomly drawn list member when the first draw falls below chance.
 */
#include "battle/occasional_opponent.h"

#include <algorithm>

namespace quillora {

std::string occasionalOpponent(RandomSource& random, float chance,
                               const std::vector<std::string>& members,
                               const std::string& neighbourPath) {
  if (members.empty() || random.next() >= chance) return neighbourPath;
  const auto index = static_cast<std::size_t>(
      random.next() * static_cast<double>(members.size()));
  // Keeps the index inside the list should the product reach size().
  return members[std::min(index, members.size() - 1)];
}

}  // namespace quillora
