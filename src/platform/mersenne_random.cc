/*
 * Turns one engine draw into a float in [0, 1), without rounding.
 */
#include "platform/mersenne_random.h"

namespace quillora {

float MersenneRandom::next() {
  const std::uint32_t bits = static_cast<std::uint32_t>(engine_()) >> 8;
  return static_cast<float>(bits) * 0x1p-24f;
}

}  // namespace quillora
