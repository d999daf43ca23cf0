// The soup grid and the naming of its cell files: row-first, zero-padded
// names such as 03_05.red, their reverse reading (also used for origin and
// species tags), the eight neighbour directions and the run loop's random
// choice of an opponent (a cylinder: columns wrap, rows do not).
#pragma once

#include <string>
#include <string_view>

#include "platform/random_source.h"
#include "settings/program_context.h"

namespace quillora {

// Two numbers read back from a text shaped like a cell file name.
struct TagPair {
  int first = 0;   // the row part
  int second = 0;  // the column part
  bool operator==(const TagPair&) const = default;
};

struct CellPos {
  int x = 0;  // column, from 1 at the left
  int y = 0;  // row, from 1 at the top
  bool operator==(const CellPos&) const = default;
};

// Digits of a name part for a soup dimension: 2 up to 99, 3 beyond.
int nameDigitsFor(int size);
// xdigits, ydigits and stemLength for the soup's size.
void computeNameWidths(ProgramContext& ctx);

std::string cellFileName(const ProgramContext& ctx, int x, int y);
// soupdir + separator + cellFileName.
std::string cellPath(const ProgramContext& ctx, int x, int y);
// Joins soupdir and a file name that lives in the soup directory; "./"
// goes first when soupdir begins with "-".
std::string soupFilePath(const ProgramContext& ctx, std::string_view fileName);
// The first stemLength characters of a cell file name.
std::string cellStem(const ProgramContext& ctx, std::string_view name);
TagPair parseCellTag(const ProgramContext& ctx, std::string_view text);

// Direction d (0..7, clockwise from the upper left) from (cx, cy); no wrap,
// no bounds check.
// REQUIRES: 0 <= d <= 7.
CellPos neighbourOf(int cx, int cy, int d);
// The run loop's random opponent of (cx, cy): one draw picks a direction;
// columns wrap, a row outside the soup is refused and drawn again. Never
// returns the centre.
// REQUIRES: (cx, cy) lies inside the soup.
CellPos randomNeighbour(const ProgramContext& ctx, RandomSource& random, int cx,
                        int cy);

}  // namespace quillora
