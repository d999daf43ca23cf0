/*
 * Paints the soup map and builds the texts of the status line. drawSoup prints the whole frame
 * first, then goes row by row: it fills the display cache from the warrior files if cacheValid is
 * off, and hands the row to drawRowCells, which reads only the cache. Full redraws and drawCell
 * share cellColour and cellGlyph, so a cell looks the same either way. computeStatusGeometry has
 * to run before parkCursor, which relies on ctx.statusRow. The piece functions return text and
 * draw nothing.
 */
#include "display/soup_display.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/number_text.h"
#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

constexpr int kCellColours = 14;

// Remainder in 0..13 also for a negative dividend (a hand-edited tag may
// read as a negative number), so that a cell is never black or white.
int paletteIndex(long long value) {
  // The remainder takes the sign of the dividend: -1 gives -1, which becomes 13, while -14 gives 0
  // and stays 0.
  const long long r = value % kCellColours;
  return static_cast<int>(r < 0 ? r + kCellColours : r);
}

// Clamps instead of wrapping: a length of 40000 is kept as 32767, where a wrapped value could turn
// negative and make drawRowCells skip the cell as empty.
std::int16_t toCacheField(int v) {
  return static_cast<std::int16_t>(
      std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(),
                      std::numeric_limits<std::int16_t>::max()));
}

// "  112": the integer part right-aligned in 4, the last four digits when
// longer.
std::string scoreField(float score) {
  std::string text = std::to_string(intOfClamped(score));
  if (text.size() > 4) return text.substr(text.size() - 4);
  // Longer texts have returned above, so this unsigned subtraction cannot go below zero.
  return std::string(4 - text.size(), ' ') + text;
}

struct CellLook {
  int length = 0;
  TagPair origin;
  TagPair species;
};

CellLook lookOf(const DisplayCacheEntry& entry) {
  return {entry.length,
          {entry.originFirst, entry.originSecond},
          {entry.speciesFirst, entry.speciesSecond}};
}

// Brings the cache entry of (x, y) up to date from the cell's warrior file.
void refreshEntry(const ProgramContext& ctx, DisplayCache& cache, int x,
                  int y) {
  const WarriorHeader header = readWarriorHeader(ctx, x, y);
  const TagPair origin = parseCellTag(ctx, header.origin);
  const TagPair species = parseCellTag(ctx, header.species);
  DisplayCacheEntry& entry = cache.at(x, y);
  entry.length = toCacheField(header.length);
  entry.originFirst = toCacheField(origin.first);
  entry.originSecond = toCacheField(origin.second);
  entry.speciesFirst = toCacheField(species.first);
  entry.speciesSecond = toCacheField(species.second);
}

// Draws the warriors of one soup row as runs of neighbouring cells of one
// colour, each run with one print.
void drawRowCells(const ProgramContext& ctx, const DisplayCache& cache,
                  Console& console, int y) {
  const int xsize = static_cast<int>(ctx.settings.xsize);
  int x = 1;
  while (x <= xsize) {
    const CellLook first = lookOf(cache.at(x, y));
    // A length of 0 or less means no warrior; the blank printed with the frame row stays visible
    // there.
    if (first.length <= 0) {
      ++x;
      continue;
    }
    const int colour =
        cellColour(ctx.settings, first.length, first.origin, first.species);
    const int start = x;
    std::string glyphs;
    // Starts again at the run's first cell, which always matches its own colour, so each run holds
    // at least one glyph and x moves on. Runs compare colours, not tags: neighbours of different
    // species with the same colour share one print.
    while (x <= xsize) {
      const CellLook look = lookOf(cache.at(x, y));
      if (look.length <= 0 || cellColour(ctx.settings, look.length, look.origin,
                                         look.species) != colour) {
        break;
      }
      glyphs += cellGlyph(look.length);
      ++x;
    }
    // The frame takes row 1 and column 1, so cell (x, y) stands at row y + 1, column x + 1.
    console.moveTo(y + 1, start + 1);
    console.showCursor(false);
    console.setColour(colour);
    console.print(glyphs);
  }
}

// One frame row: left, xsize times fill, right.
std::string frameRow(int xsize, char left, char fill, char right) {
  // The two extra characters are the borders, so 6 columns give 8 characters and front and back
  // exist even for xsize 0.
  std::string row(static_cast<std::size_t>(xsize) + 2, fill);
  row.front() = left;
  row.back() = right;
  return row;
}

}  // namespace

// One row below the frame: 21 soup rows and 2 border rows put it on row 24.
int statusRowFor(int ysize) { return ysize + 3; }

int statusColumnFor(int xsize) {
  // For 77 columns the half is 38, less 24 gives 14; for 40 columns 20 - 24 is negative, so the
  // line starts at 1.
  return std::max(1, static_cast<int>(intOf(xsize / 2.0)) - 24);
}

void computeStatusGeometry(ProgramContext& ctx) {
  ctx.statusRow = statusRowFor(static_cast<int>(ctx.settings.ysize));
  ctx.statusColumn = statusColumnFor(static_cast<int>(ctx.settings.xsize));
}

void drawSoup(const ProgramContext& ctx, MenuState& menu, Console& console) {
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);

  // Set before the frame is printed, because drawRowCells later leaves the colour of its last run
  // behind.
  console.setColour(static_cast<int>(ctx.settings.textcolor));
  console.clear();
  // Each frame row is placed by position rather than ended by a line end,
  // so that a frame as wide as the console does not wrap into the next row.
  console.moveTo(1, 1);
  console.print(frameRow(xsize, '.', '-', '.'));
  const std::string cellRow = frameRow(xsize, '|', ' ', '|');
  for (int y = 1; y <= ysize; ++y) {
    console.moveTo(y + 1, 1);
    console.print(cellRow);
  }
  console.moveTo(ysize + 2, 1);
  console.print(frameRow(xsize, '`', '-', '\''));

  menu.soupHasWarriors = false;
  for (int y = 1; y <= ysize; ++y) {
    for (int x = 1; x <= xsize; ++x) {
      // The whole row has to be refreshed before drawRowCells, which looks ahead along the row for
      // cells of the same colour.
      if (!menu.cacheValid) refreshEntry(ctx, menu.displayCache, x, y);
      if (menu.displayCache.at(x, y).length > 0) menu.soupHasWarriors = true;
    }
    drawRowCells(ctx, menu.displayCache, console, y);
  }
  // Set only after the last row, so that a fill broken off by an exception leaves the flag off and
  // the next draw reads the files again.
  menu.cacheValid = true;
}

// Touches the console only. The display cache keeps its old entry, so a later drawSoup with
// cacheValid still on shows the cell as it was cached.
void drawCell(const ProgramContext& ctx, Console& console, int x, int y,
              int length, TagPair origin, TagPair species) {
  const int colour = cellColour(ctx.settings, length, origin, species);
  console.moveTo(y + 1, x + 1);
  console.showCursor(false);
  console.setColour(colour);
  console.print(std::string(1, cellGlyph(length)));
}

int cellColour(const Settings& settings, int length, TagPair origin,
               TagPair species) {
  const long long shift = static_cast<long long>(settings.colorshift);
  const long long xsize = static_cast<long long>(settings.xsize);
  long long value = 0;
  switch (static_cast<int>(settings.colormethod)) {
    case 0:
      value = shift + length;
      break;
    case 1:
      // The pair becomes one number as in a grid xsize wide: with xsize 6 and no shift, origin
      // 02_05 gives 6 * 2 + 5 = 17, remainder 3, colour 4. The product is taken in long long to
      // leave room for large tags.
      value = xsize * origin.first + origin.second + shift;
      break;
    default:
      value = xsize * species.first + species.second + shift;
      break;
  }
  return paletteIndex(value) + 1;
}

// Each range is moved to a block of ASCII: 10 becomes 65, 'A', and 62 becomes 33, '!'. Lengths
// from 87 up, and also 0 and negative ones, fall through to '~'.
char cellGlyph(int length) {
  if (length >= 1 && length <= 9) return static_cast<char>(48 + length);
  if (length >= 10 && length <= 35) return static_cast<char>(55 + length);
  if (length >= 36 && length <= 61) return static_cast<char>(61 + length);
  if (length >= 62 && length <= 76) return static_cast<char>(length - 29);
  if (length >= 77 && length <= 83) return static_cast<char>(length - 19);
  if (length >= 84 && length <= 86) return static_cast<char>(39 + length);
  return '~';
}

// Puts back textcolor after drawCell or drawSoup has left a cell's colour set. With statusRow from
// computeStatusGeometry the row is ysize + 1.
void parkCursor(const ProgramContext& ctx, Console& console) {
  console.moveTo(ctx.statusRow - 2, 1);
  console.showCursor(false);
  console.setColour(static_cast<int>(ctx.settings.textcolor));
}

std::string battlePiece(const std::string& firstStem,
                        const std::string& secondStem, float firstScore,
                        float secondScore) {
  // Nothing separates the two scores but their padding to four columns each, which also keeps the
  // piece's width steady as scores change.
  return firstStem + " vs " + secondStem + ":" + scoreField(firstScore) +
         scoreField(secondScore);
}

std::string outcomePiece(const std::string& winnerStem,
                         const std::string& loserStem) {
  return "  " + winnerStem + "-->" + loserStem;
}

std::string breedingPiece(bool crossed, bool newSpecies, float generation) {
  // An absent flag leaves a blank in its place, so the text after it does not shift.
  std::string piece = crossed ? " C" : "  ";
  piece += newSpecies ? "S" : " ";
  piece += " Gen:";
  // numberText brings its own blank before the number, so none is added after the colon.
  piece += numberText(generation);
  piece += "     ";
  return piece;
}

}  // namespace quillora
