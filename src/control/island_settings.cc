/*
 * Turns an island's rank into one change of its settings, made in place, and a text that names it.
 * The remainder of the rank by kIslandVariations picks the change, so ranks 1 and 7 get the same
 * one.
 */
#include "control/island_settings.h"

#include <algorithm>

namespace quillora {
namespace {

// The chances of the mutations that change a line, scaled together (at
// most 1).
void scaleMutations(Settings& s, float factor) {
  for (float* chance : {&s.deletechance, &s.insertchance, &s.instchance,
                        &s.modchance, &s.modeAchance, &s.dataAchance,
                        &s.modeBchance, &s.dataBchance, &s.endchance}) {
    *chance = std::min(1.0f, *chance * factor);
  }
}

}  // namespace

std::string varyIslandSettings(Settings& settings, int rank) {
  switch (rank % kIslandVariations) {
    case 1:
      settings.crossmode = 4;
      return "crossmode 4 (a mate among any neighbours)";
    case 2:
      settings.rounds = 200;
      return "rounds 200";
    case 3:
      scaleMutations(settings, 2);
      return "the mutation chances doubled";
    case 4:
      scaleMutations(settings, 0.5f);
      return "the mutation chances halved";
    case 5:
      settings.flipitemchance = 0;
      return "flipitemchance 0 (crossover between lines only)";
    // Remainder 0 lands here, and the empty text tells the caller that nothing changed.
    default:
      return "";
  }
}

}  // namespace quillora
