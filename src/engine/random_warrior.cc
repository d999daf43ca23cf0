/*
 * Builds random warriors out of fixed-width tables and number ranges taken from the settings. The
 * small generators turn draws into fields, randomRedcodeLine joins six of them into a line, and
 * writeRandomWarrior assembles header, lines and tail in one string before it replaces the cell's
 * file. They all share the caller's random source, so an added, dropped or reordered draw changes
 * everything generated after it.
 */
#include "engine/random_warrior.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/text_file.h"
#include "soup/cell_naming.h"
#include "soup/soup_temp_files.h"

namespace quillora {
namespace {

// Random warriors are written here first and then renamed over the cell; no
// cell file carries this name.

// INT(r * n) for a fresh r: a whole number from 0 to n - 1 when n > 0.
long long drawBelow(RandomSource& random, double n) {
  return intOf(static_cast<double>(random.next()) * n);
}

// Entry k of a table of fixed-width tokens: `take` characters from k * width.
std::string tableEntry(const std::string& table, int width, int count,
                       RandomSource& random, std::size_t take) {
  const long long k = drawBelow(random, count);
  // With width 4 and k = 2, "mov dat SPL " is cut at character 8, and taking 3 leaves out the
  // blank: "SPL".
  return table.substr(static_cast<std::size_t>(k * width), take);
}

// Pads with zeros on the left, 7 with two digits becoming "07"; a longer number is kept whole.
std::string paddedNumber(long long value, int digits) {
  std::string text = std::to_string(value);
  if (text.size() < static_cast<std::size_t>(digits)) {
    text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  }
  return text;
}

long long powerOfTen(int digits) {
  long long p = 1;
  for (int i = 0; i < digits; ++i) p *= 10;
  return p;
}

}  // namespace

std::string randomOpcode(const ProgramContext& ctx, RandomSource& random) {
  return tableEntry(ctx.settings.instructions, 4, ctx.instructionCount, random,
                    3);
}

// The result is four characters long: the dot, two from the table and a blank, as in ".i  " or
// ".ab ".
std::string randomModifier(const ProgramContext& ctx, RandomSource& random) {
  std::string modifier = ".";
  modifier +=
      tableEntry(ctx.settings.modifiers, 3, ctx.modifierCount, random, 2);
  modifier += ' ';
  return modifier;
}

std::string randomAMode(const ProgramContext& ctx, RandomSource& random) {
  return tableEntry(ctx.settings.adrAmodes, 2, ctx.aModeCount, random, 2);
}

std::string randomBMode(const ProgramContext& ctx, RandomSource& random) {
  return tableEntry(ctx.settings.adrBmodes, 2, ctx.bModeCount, random, 2);
}

std::string randomValueField(const ProgramContext& ctx, RandomSource& random,
                             float smallChance, int length) {
  long long v = 0;
  if (random.next() < smallChance) {
    v = drawBelow(random, length);
    // The sign is drawn before v is tested. Swapping the two conditions would save a draw when v
    // is 0 and shift all later ones.
    if (random.next() > 0.5f && v != 0) v = -v;
  } else {
    v = drawBelow(random, ctx.settings.coresize);
  }
  return formatValueField(v);
}

RedcodeLine randomRedcodeLine(const ProgramContext& ctx, RandomSource& random,
                              int length) {
  RedcodeLine line;
  line.opcode = randomOpcode(ctx, random);
  line.modifier = randomModifier(ctx, random);
  line.aMode = randomAMode(ctx, random);
  line.aValue = randomValueField(ctx, random, ctx.settings.dataAsmall, length);
  line.bMode = randomBMode(ctx, random);
  line.bValue = randomValueField(ctx, random, ctx.settings.dataBsmall, length);
  return line;
}

int randomStart(const ProgramContext& ctx, RandomSource& random, int length) {
  if (random.next() < ctx.settings.end0chance) return 0;
  return static_cast<int>(drawBelow(random, length));
}

std::string makeSpeciesTag(const ProgramContext& ctx, RandomSource& random) {
  // Held to at least 1, because the remainders below would otherwise divide by zero.
  const long long range =
      std::max(1LL, intOf(static_cast<double>(ctx.settings.randomtagrange)));
  // Each number has its own statement to fix the order of the draws; inside one expression C++
  // would leave it open. With two digits and range 20, a draw of 0.505 gives 50 and then 10.
  const long long x =
      drawBelow(random, static_cast<double>(powerOfTen(ctx.xdigits))) % range;
  const long long y =
      drawBelow(random, static_cast<double>(powerOfTen(ctx.ydigits))) % range;
  return paddedNumber(y, ctx.ydigits) + "_" + paddedNumber(x, ctx.xdigits);
}

NewWarrior writeRandomWarrior(const ProgramContext& ctx, RandomSource& random,
                              const CellFile& cell) {
  const Settings& s = ctx.settings;
  WarriorHeader header;
  header.name = cell.name;
  header.origin = cell.name;
  header.parents = "random";
  header.generation = 0;
  header.species =
      s.randomspecies != 0 ? makeSpeciesTag(ctx, random) : cell.name;

  std::string text;
  writeWarriorHeader(text, s, header);
  // With minstartsize 2 and maxlen 9 the draw adds 0 to 7, so both limits can be reached.
  const int minimum = static_cast<int>(roundToWhole(s.minstartsize));
  const int length =
      minimum +
      static_cast<int>(drawBelow(
          random, static_cast<double>(s.maxlen - s.minstartsize + 1)));
  for (int i = 0; i < length; ++i) {
    text += formatRedcodeLine(randomRedcodeLine(ctx, random, length));
    text += kLineEnd;
  }
  writeWarriorTail(text, randomStart(ctx, random, length), header.species);
  // The text is complete by now, so a failure while building it leaves the cell's old warrior
  // alone.
  replaceFileAtomically(cell.path, soupFilePath(ctx, kRandomTempName), text);
  return {length, header.origin, header.species};
}

}  // namespace quillora
