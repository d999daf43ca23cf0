// The one random generator of the program.
#pragma once

namespace quillora {

class RandomSource {
 public:
  RandomSource() = default;
  RandomSource(const RandomSource&) = delete;
  RandomSource& operator=(const RandomSource&) = delete;
  virtual ~RandomSource() = default;

  // Returns a uniform r with 0 <= r < 1 (never 1).
  virtual float next() = 0;
  virtual void seed(unsigned value) = 0;
};

}  // namespace quillora
