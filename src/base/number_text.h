// The program's number conventions, shared by every writer and reader: all
// numbers are single-precision reals, turned into text the one way the files,
// command lines and screen expect, and read back from text leniently.
#pragma once

#include <string>
#include <string_view>

namespace quillora {

// Returns the number text of v: a leading blank when v is not negative ("-"
// otherwise), at most 7 significant digits, no trailing fractional zeros, no
// "0" before the point of a value below 1. 80 -> " 80", 0.02 -> " .02",
// -0.5 -> "-.5".
std::string numberText(float v);

// numberText without its leading blank (negative numbers keep their "-").
std::string numberTextBare(float v);

// Reads the leading number of text: blanks (space, tab) skipped, optional
// sign, digits, optional point and digits, optional exponent; the rest is
// ignored. Returns 0 when text does not start with a number.
float readNumber(std::string_view text);

// INT of the conventions: the floor, as a whole number.
long long intOf(double v);

// A conversion to a whole number for a count or a position: nearest.
long long roundToWhole(double v);

// intOf clamped into the range of int (NaN gives 0).
int intOfClamped(double v);

}  // namespace quillora
