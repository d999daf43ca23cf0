// The program's random generator: a 32-bit Mersenne Twister, whose top 24
// bits make each uniform number.
#pragma once

#include <cstdint>
#include <random>

#include "platform/random_source.h"

namespace quillora {

class MersenneRandom final : public RandomSource {
 public:
  MersenneRandom() = default;
  explicit MersenneRandom(unsigned seedValue) : engine_(seedValue) {}

  // Returns k / 2^24 for a uniform whole k from 0 to 2^24 - 1: every value
  // is exact in single precision and the largest lies below 1.
  float next() override;
  void seed(unsigned value) override { engine_.seed(value); }

 private:
  std::mt19937 engine_;
};

}  // namespace quillora
