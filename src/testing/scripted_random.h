// A random source that replays a scripted sequence and counts its draws, so
// a test can drive one exact breeding path. Past the script it repeats the
// fallback value (or fails the test when strict).
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <vector>

#include "platform/random_source.h"

namespace quillora {

class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<float> values) : script_(values) {}

  float next() override;
  void seed(unsigned) override {}

  void push(float value) { script_.push_back(value); }
  void push(std::initializer_list<float> values) {
    script_.insert(script_.end(), values);
  }
  void setFallback(float value) { fallback_ = value; }
  // Past the end of the script, a draw fails the current test.
  void setStrict(bool strict) { strict_ = strict; }

  std::size_t draws() const { return draws_; }
  std::size_t remaining() const { return script_.size(); }

 private:
  std::deque<float> script_;
  float fallback_ = 0.5f;
  bool strict_ = false;
  std::size_t draws_ = 0;
};

}  // namespace quillora
