/*
 * Checks the generator's range, step, spread and repeatability on fixed seeds, so that each run
 * tests the same numbers.
 */
#include "platform/mersenne_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace quillora {
namespace {

TEST(MersenneRandom, MillionsOfDrawsStayBelowOneAndSpreadEvenly) {
  MersenneRandom random;
  random.seed(12345);
  constexpr int kDraws = 4'000'000;
  constexpr int kBins = 16;
  std::array<int, kBins> bins{};
  double sum = 0;
  float lowest = 1;
  float highest = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float r = random.next();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    // Every value is a whole multiple of 2^-24.
    const float scaled = r * 16777216.0f;
    ASSERT_EQ(scaled, std::floor(scaled));
    // The index stays within the array: the largest draw, 1 - 2^-24, times 16 is 16 - 2^-20, which
    // a float holds exactly and which truncates to 15.
    ++bins[static_cast<std::size_t>(r * kBins)];
    sum += r;
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.001);
  for (const int count : bins) {
    // Each bin expects 250000 draws, give or take 2500.
    EXPECT_NEAR(count, kDraws / kBins, kDraws / kBins / 100);
  }
  EXPECT_LT(lowest, 1e-5f);
  EXPECT_GT(highest, 1 - 1e-5f);
}

TEST(MersenneRandom, TheSeedFixesTheSequence) {
  MersenneRandom a;
  MersenneRandom b;
  a.seed(36000);
  b.seed(36000);
  std::vector<float> first;
  for (int i = 0; i < 100; ++i) {
    first.push_back(a.next());
    EXPECT_EQ(first.back(), b.next());
  }
  a.seed(36001);
  int same = 0;
  for (int i = 0; i < 100; ++i)
    same += a.next() == first[static_cast<std::size_t>(i)];
  // Two seeds may agree by chance here and there, so up to two matches pass.
  EXPECT_LT(same, 3);
  a.seed(36000);
  EXPECT_EQ(a.next(), first[0]);
}

}  // namespace
}  // namespace quillora
