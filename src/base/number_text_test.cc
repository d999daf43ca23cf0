/*
 * Each table case goes through numberText or readNumber on its own and is compared for exact
 * equality, with the input streamed into the failure message; nothing is tested as a round trip.
 * Values past the float range and the whole-number conversions have separate checks.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quillora {
namespace {

TEST(NumberTextTest, FormatsLikeTheConventions) {
  struct Case {
    float value;
    const char* text;
  };
  // Single-precision steps land near 76.666664, so seven digits give 76.66666; the exact quotient
  // would round to 76.66667.
  const float seventySixish = 100.0f / 30.0f * 23.0f;
  const Case cases[] = {
      {80, " 80"},
      {0.02f, " .02"},
      {-0.5f, "-.5"},
      {151.5f, " 151.5"},
      {seventySixish, " 76.66666"},
      {0, " 0"},
      {1, " 1"},
      {-3, "-3"},
      {0.5f, " .5"},
      {0.1f, " .1"},
      {100000, " 100000"},
      {1234567, " 1234567"},
      {8192, " 8192"},
      {9999999, " 9999999"},
      {12345678, " 12345680"},
      {0.001f, " .001"},
      {2.5f, " 2.5"},
      {-150, "-150"},
      {49.3f, " 49.3"},
      {60, " 60"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numberText(c.value), c.text) << c.value;
  }
  EXPECT_EQ(numberTextBare(80), "80");
  EXPECT_EQ(numberTextBare(-2), "-2");
}

TEST(NumberTextTest, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    float value;
  };
  const Case cases[] = {
      {"8000 cells", 8000},
      {"abc", 0},
      {"  -1.5e2x", -150},
      {"", 0},
      {".5", 0.5f},
      {"-.25", -0.25f},
      {"5.", 5},
      {".", 0},
      {"-", 0},
      {"+7", 7},
      {"1e", 1},
      {"1e+", 1},
      {"2E3", 2000},
      {"\t42", 42},
      {"  0012", 12},
      {"1.5.5", 1.5f},
      {"- 5", 0},
      {"76.666664", 76.666664f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readNumber(c.text), c.value) << c.text;
  }
  EXPECT_TRUE(std::isinf(readNumber("1e999")));
  EXPECT_EQ(readNumber("1e-999"), 0.0f);
  EXPECT_EQ(readNumber(std::string(100000, '9')), INFINITY);
}

TEST(NumberTextTest, WholeNumberConversions) {
  EXPECT_EQ(intOf(2.9), 2);
  // Tells a floor from a cut toward zero, which would give 0.
  EXPECT_EQ(intOf(-0.5), -1);
  // A tie tells rounding half up from rounding half to even, which would give 2.
  EXPECT_EQ(roundToWhole(2.5), 3);
  EXPECT_EQ(roundToWhole(2.4), 2);
}

}  // namespace
}  // namespace quillora
