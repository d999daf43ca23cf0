/*
 * Turns floats into short decimal text and back, and doubles into whole numbers. numberTextBare
 * takes seven significant digits and lays them out itself; numberText puts a blank where a
 * negative number has its minus sign, and readNumber skips that blank when it reads the text back.
 * intOf is the floor on which the rounding and the clamping to int are built.
 */
#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quillora {

std::string numberTextBare(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  if (v == 0.0f) return "0";
  char buf[32];
  // Seven significant digits: d.dddddde±XX.
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(std::fabs(v)));
  std::string text(buf);
  const std::size_t ePos = text.find('e');
  // Leaves out the point: 125 prints as 1.250000e+02, which gives the digits 1250000, cut below to
  // 125, and the exponent 2.
  std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
  const int exponent = std::stoi(text.substr(ePos + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = v < 0 ? "-" : "";
  const int count = static_cast<int>(digits.size());
  if (exponent >= 15 || exponent < -15) {
    // Far outside anything the program stores: keep it short.
    out += digits.substr(0, 1);
    if (count > 1) {
      out += '.';
      out.append(digits, 1);
    }
    char exp[8];
    std::snprintf(exp, sizeof exp, "E%+03d", exponent);
    return out + exp;
  }
  if (exponent < 0) {
    // 0.00125 has the exponent -3 and the digits 125: two zeros follow the point, giving .00125
    // with no zero before it.
    out += ".";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else if (exponent + 1 >= count) {
    out += digits;
    // 1500 has the digits 15 and the exponent 3, so 3 + 1 - 2 = 2 zeros are added.
    out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
    out += ".";
    out += digits.substr(static_cast<std::size_t>(exponent + 1));
  }
  return out;
}

std::string numberText(float v) {
  std::string bare = numberTextBare(v);
  return v < 0 ? bare : " " + bare;
}

float readNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t intStart = i;
  while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
  std::size_t mantissaDigits = i - intStart;
  if (i < n && text[i] == '.') {
    const std::size_t fracStart = ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
    mantissaDigits += i - fracStart;
  }
  if (mantissaDigits == 0) return 0.0f;
  std::size_t end = i;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t expStart = j;
    while (j < n && text[j] >= '0' && text[j] <= '9') ++j;
    // An E without digits after it is left out of the number, so 5ex reads as 5.
    if (j > expStart) end = j;
  }
  std::string number(text.substr(start, end - start));
  // from_chars accepts a minus sign but no plus sign.
  if (number[0] == '+') number.erase(0, 1);
  double value = 0;
  const auto [ptr, ec] =
      std::from_chars(number.data(), number.data() + number.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Either far too large or far too small for any real: pick the limit.
    const bool negative = number[0] == '-';
    const std::size_t e = number.find_first_of("eE");
    // The sign of the exponent picks the limit: 1e-400 gives 0 and 1e400 gives infinity.
    const bool tiny = e != std::string::npos && number[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) value = -value;
  }
  return static_cast<float>(value);
}

long long intOf(double v) {
  if (!(v == v)) return 0;
  // The bounds lie just inside the range of long long, which ends near 9.22e18, because casting a
  // double beyond it is undefined.
  if (v >= 9.2e18) return std::numeric_limits<long long>::max();
  if (v <= -9.2e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(std::floor(v));
}

// Halves go up: 2.5 gives 3 and -2.5 gives -2.
long long roundToWhole(double v) { return intOf(v + 0.5); }

int intOfClamped(double v) {
  const long long whole = intOf(v);
  if (whole > std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  if (whole < std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

}  // namespace quillora
