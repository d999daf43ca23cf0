/*
 * Translates between grid positions and the names of the files that hold the cells, and steps from
 * a cell to its neighbours. computeNameWidths() stores the digit counts in the context, and the
 * naming, stem and tag functions read them from there, so it has to run first and again after a
 * change of soup size.
 */
#include "soup/cell_naming.h"

#include "base/number_text.h"
#include "base/text_file.h"

namespace quillora {
namespace {

// Both arrays are indexed by the same direction: 0 is (-1, -1), the upper left, and 3 is (1, 0),
// the right.
constexpr int kColumnOffset[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr int kRowOffset[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

std::string paddedPart(int value, int digits) {
  // Keeps the last digits characters: 5 with two digits goes from "005" to "05". A value with more
  // digits would lose its leading ones.
  std::string text = "00" + std::to_string(value);
  return text.substr(text.size() - static_cast<std::size_t>(digits));
}

}  // namespace

int nameDigitsFor(int size) { return size > 99 ? 3 : 2; }

void computeNameWidths(ProgramContext& ctx) {
  ctx.xdigits = nameDigitsFor(static_cast<int>(ctx.settings.xsize));
  ctx.ydigits = nameDigitsFor(static_cast<int>(ctx.settings.ysize));
  ctx.stemLength = ctx.ydigits + 1 + ctx.xdigits;
}

std::string cellFileName(const ProgramContext& ctx, int x, int y) {
  return paddedPart(y, ctx.ydigits) + "_" + paddedPart(x, ctx.xdigits) + ".red";
}

std::string cellPath(const ProgramContext& ctx, int x, int y) {
  return soupFilePath(ctx, cellFileName(ctx, x, y));
}

std::string soupFilePath(const ProgramContext& ctx, std::string_view fileName) {
  // A relative soupdir that begins with "-" would read as an option where a
  // path goes onto a command line.
  std::string path = ctx.settings.soupdir.starts_with('-') ? "./" : "";
  path += ctx.settings.soupdir;
  path += kPathSeparator;
  path += fileName;
  return path;
}

std::string cellStem(const ProgramContext& ctx, std::string_view name) {
  return std::string(name.substr(0, static_cast<std::size_t>(ctx.stemLength)));
}

TagPair parseCellTag(const ProgramContext& ctx, std::string_view text) {
  text = trimSpaces(text);
  const std::size_t underscore = text.find('_');
  // Text without a row part before the underscore, or too short, gives {0, 0}, which is no valid
  // cell since counting starts at 1.
  if (underscore == std::string_view::npos || underscore == 0 ||
      text.size() <= 2) {
    return {};
  }
  const std::size_t dot = text.find('.');
  if (dot != std::string_view::npos && dot != 0) text = text.substr(0, dot);
  const auto y = static_cast<std::size_t>(ctx.ydigits);
  const auto x = static_cast<std::size_t>(ctx.xdigits);
  TagPair pair;
  // "03_05.red" is cut to "03_05"; its first two characters give 3 and its last two give 5.
  pair.first = intOfClamped(readNumber(text.substr(0, y)));
  pair.second = intOfClamped(
      readNumber(text.size() > x ? text.substr(text.size() - x) : text));
  return pair;
}

CellPos neighbourOf(int cx, int cy, int d) {
  return {cx + kColumnOffset[d], cy + kRowOffset[d]};
}

CellPos randomNeighbour(const ProgramContext& ctx, RandomSource& random, int cx,
                        int cy) {
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  for (;;) {
    const int d = static_cast<int>(intOf(random.next() * 8.0f));
    CellPos pos = neighbourOf(cx, cy, d);
    // Rows are tested before columns wrap, and a refused row costs another draw, so the number of
    // draws varies.
    if (pos.y < 1 || pos.y > ysize) continue;
    if (pos.x < 1) pos.x = xsize;
    if (pos.x > xsize) pos.x = 1;
    return pos;
  }
}

}  // namespace quillora
