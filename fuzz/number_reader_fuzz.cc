// Fuzzes the number conventions: readNumber over arbitrary text, and the
// round trip numberText -> readNumber over arbitrary float bit patterns.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/number_text.h"
#include "fuzz_support.h"

namespace {

using quillora::numberText;
using quillora::numberTextBare;
using quillora::readNumber;
using quillora::fuzz::check;

bool sameNumber(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

void checkReader(std::string_view text) {
  const float value = readNumber(text);
  // Blanks before a number and text after it change nothing.
  check(sameNumber(readNumber(" \t " + std::string(text)), value),
        "leading blanks are skipped", text);
  check(sameNumber(readNumber(std::string(text) + "x;"), value),
        "trailing text is ignored", text);
  if (!text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) {
    check(sameNumber(readNumber("-" + std::string(text)), -value),
          "a minus sign negates", text);
    check(sameNumber(readNumber("+" + std::string(text)), value),
          "a plus sign changes nothing", text);
  }
}

// Digits from the first to the last non-zero digit of the mantissa.
int significantDigits(std::string_view bare) {
  const std::string_view mantissa = bare.substr(0, bare.find('E'));
  std::string digits;
  for (const char c : mantissa) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

void checkRoundTrip(float v, std::string_view input) {
  const std::string text = numberText(v);
  const std::string bare = numberTextBare(v);
  check(text == (v < 0 ? bare : " " + bare), "numberText = blank + bare",
        input);
  if (!std::isfinite(v)) return;

  check(significantDigits(bare) <= 7, "at most 7 significant digits", input);
  const std::string_view unsigned_ =
      std::string_view(bare).substr(bare[0] == '-' ? 1 : 0);
  check(unsigned_ == "0" || unsigned_[0] != '0', "no leading zero", input);
  if (bare.find('.') != std::string::npos &&
      bare.find('E') == std::string::npos) {
    check(bare.back() != '0' && bare.back() != '.',
          "no trailing fractional zeros", input);
  }

  const float back = readNumber(text);
  check(std::fabs(back - v) <= std::fabs(v) * 1e-6f,
        "read back within 7 digits", input);
  if (v == std::floor(v) && std::fabs(v) < 1e7f) {
    check(back == v, "whole numbers below 10^7 read back exactly", input);
    check(bare.find_first_of(".E") == std::string::npos,
          "whole numbers below 10^7 print without point", input);
  }
  // Over all floats this fails only next to 1E+28 and 1E-38, where the float
  // nearest to the seven-digit text lies just below the power of ten and
  // prints as 9.999999E+27 and 9.999999E-39.
  if (std::fabs(v) < 1e27f && (v == 0 || std::fabs(v) > 1e-37f)) {
    check(numberText(back) == text,
          "printing what was read gives the same text", input);
  }
}

void checkWhole(double v, std::string_view input) {
  const long long whole = quillora::intOf(v);
  (void)quillora::roundToWhole(v);
  const int clamped = quillora::intOfClamped(v);
  if (std::isnan(v)) {
    check(whole == 0 && clamped == 0, "NaN gives 0", input);
    return;
  }
  if (std::fabs(v) < 4e15) {  // where whole + 1 is exact
    check(static_cast<double>(whole) <= v && v < static_cast<double>(whole) + 1,
          "intOf is the floor", input);
  }
  if (std::fabs(v) < 2e9) {
    check(clamped == whole, "intOfClamped equals intOf inside int", input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkReader(input);
  if (size >= sizeof(float)) {
    float v;
    std::memcpy(&v, data, sizeof v);
    checkRoundTrip(v, input);
  }
  if (size >= sizeof(double)) {
    double v;
    std::memcpy(&v, data, sizeof v);
    checkWhole(v, input);
  }
  // The float that the text itself reads as must round-trip too.
  checkRoundTrip(readNumber(input), input);
  return 0;
}
