// Crossover between the hall's warriors of different families: every
// kHallCrossEvery fights a child of two warriors of the hall of fame whose
// families (warrior_family.h) differ takes the place of a fight's child
// where the soup is weak (soup_entrant.h). The hall holds the best the run
// has measured against its yardstick, and often more than one kind of them;
// a soup keeps each kind in its own basin, where its neighbours are its own
// kin, so that two strong kinds seldom meet as mates. The child takes each
// line from one parent or the other (one draw a line; a line only one
// parent has comes from it), its length and start from one of them (one
// draw), and the first parent's origin; its parents are the two hall files.
#pragma once

#include <optional>
#include <string>

#include "control/soup_entrant.h"
#include "settings/program_context.h"

namespace quillora {

inline constexpr long kHallCrossEvery = 500;

class HallCrossover final : public EntrantSource {
 public:
  // hallDir: the hall's folder; one that holds no warriors gives none.
  HallCrossover(const ProgramContext& ctx, std::string hallDir)
      : ctx_(ctx), hallDir_(std::move(hallDir)) {}

  bool ready(long fights) const override;
  // The first parent is drawn among the hall's warriors, the second among
  // those of another family; nullopt (after the first draw, or none) when
  // the hall holds no two families.
  std::optional<std::string> take(RandomSource& random, const CellFile& cell,
                                  long fights) override;

 private:
  const ProgramContext& ctx_;
  std::string hallDir_;
  long lastSent_ = 0;
};

}  // namespace quillora
