/*
 * Builds the brief report from counts and scores that the battle has already settled; nothing is
 * recalculated here, so the scores are printed just as the result holds them.
 */
#include "mars/brief_output.h"

namespace quillora::mars {

std::string briefOutput(const Warrior& first, const Warrior& second,
                        const BattleResult& result) {
  if (result.wins[0] + result.wins[1] + result.ties == 0) return "";
  std::string text;
  // Pointers, so that neither warrior's code is copied.
  const Warrior* warriors[2] = {&first, &second};
  for (int w = 0; w < 2; ++w) {
    text += warriors[w]->name + " by " + warriors[w]->author + " scores " +
            std::to_string(result.score[w]) + "\n";
  }
  text += "Results: " + std::to_string(result.wins[0]) + " " +
          std::to_string(result.wins[1]) + " " + std::to_string(result.ties) +
          "\n";
  return text;
}

}  // namespace quillora::mars
