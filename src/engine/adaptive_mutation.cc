/*
 * Collects the species of the children noted and, at each full window, rescales the breeding copy
 * of the settings from the untouched base copy, so that factors of successive windows never
 * compound.
 */
#include "engine/adaptive_mutation.h"

#include <algorithm>

namespace quillora {

AdaptiveMutation::AdaptiveMutation(const ProgramContext& ctx)
    : base_(ctx), scaled_(ctx) {}

void AdaptiveMutation::noteChild(const std::string& species) {
  species_.insert(species);
  if (++children_ < kDiversityWindow) return;
  // The share is never zero, as a species has just been inserted. 100 distinct of 256 give a
  // factor of 0.64; one species gives 64, held to 2.
  const float share =
      static_cast<float>(species_.size()) / static_cast<float>(children_);
  scale(std::clamp(kTargetDiversity / share, kLeastFactor, kMostFactor));
  species_.clear();
  children_ = 0;
}

void AdaptiveMutation::scale(float factor) {
  factor_ = factor;
  const Settings& from = base_.settings;
  Settings& to = scaled_.settings;
  const auto scaled = [factor](float chance) {
    return std::min(1.0f, chance * factor);
  };
  to.instchance = scaled(from.instchance);
  to.modchance = scaled(from.modchance);
  to.modeAchance = scaled(from.modeAchance);
  to.modeBchance = scaled(from.modeBchance);
  to.dataAchance = scaled(from.dataAchance);
  to.dataBchance = scaled(from.dataBchance);
  to.deletechance = scaled(from.deletechance);
  to.insertchance = scaled(from.insertchance);
  to.endchance = scaled(from.endchance);
}

}  // namespace quillora
