// Mutation chances that follow the soup's diversity: after every
// kDiversityWindow children the share of distinct species among them is
// looked at, and the mutation chances of the settings (instruction,
// modifier, modes, values, delete, insert, start) are multiplied by
// kTargetDiversity / share, kept within [kLeastFactor, kMostFactor] and at
// most 1. A soup that has settled on few species mutates more, one that
// scatters into many mutates less. The settings themselves never change.
#pragma once

#include <set>
#include <string>

#include "settings/program_context.h"

namespace quillora {

inline constexpr int kDiversityWindow = 256;
inline constexpr float kTargetDiversity = 0.25f;
inline constexpr float kLeastFactor = 0.5f;
inline constexpr float kMostFactor = 2.0f;

class AdaptiveMutation {
 public:
  // Keeps a copy of ctx to breed with; ctx must not change during the run.
  explicit AdaptiveMutation(const ProgramContext& ctx);

  // What the next child is bred with: the context, its chances scaled.
  const ProgramContext& context() const { return scaled_; }
  // The factor the chances are now multiplied by (1 at the start).
  float factor() const { return factor_; }

  // A child has been bred, of this species.
  void noteChild(const std::string& species);

 private:
  void scale(float factor);

  ProgramContext base_;
  ProgramContext scaled_;
  std::set<std::string> species_;  // of the window so far
  int children_ = 0;
  float factor_ = 1;
};

}  // namespace quillora
