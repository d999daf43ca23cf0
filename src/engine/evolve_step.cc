/*
 * Breeds one child in memory, walking the winner's and the mate's lines in step, and hands the
 * finished text to the cell store in a single call at the end. Each field comes from one of the
 * parents and is then mutated, while a shared MutationState gathers the child's length and opcode
 * changes, from which the start and the species are settled after the last line. The order of
 * calls is also the order of random draws, so moving one changes the children bred from the same
 * draws.
 */
#include "engine/evolve_step.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "engine/mate_selection.h"
#include "engine/mutation.h"
#include "engine/random_warrior.h"
#include "soup/warrior_format.h"
#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The start position on an end line: the number after "end ", as a whole
// number kept far from int overflow (it is clamped to the child's lines).
int startPositionOf(std::string_view endLine) {
  // The caller has matched "end " already, so four characters are there to skip; "end 2" gives 2.
  const double v = readNumber(endLine.substr(4));
  return static_cast<int>(roundToWhole(std::clamp(v, -1e9, 1e9)));
}

// The next line of a parent file; a parent that ends early cannot be bred.
std::string_view nextParentLine(LineCursor& lines) {
  std::string_view line;
  if (!lines.next(line))
    throw FileError{"", "a parent warrior file ends early"};
  return line;
}

// Everything of the step after the survey. Every failure to read or write a
// file throws FileError.
EvolveResult breed(const ProgramContext& ctx, RandomSource& random,
                   CellStore& cells, NeighbourSurvey& survey,
                   const std::string& winnerName, const std::string& winnerPath,
                   const std::string& loserName, const std::string& loserPath,
                   std::optional<std::string_view> knownWinnerText) {
  const Settings& s = ctx.settings;
  const int crossmode = intOfClamped(s.crossmode);

  // Declared out here because winnerText may view it until the child is finished.
  std::string readWinnerText;
  if (!knownWinnerText) {
    if (!cells.read(winnerPath, readWinnerText)) {
      throw FileError{winnerPath, whyUnreadable(winnerPath)};
    }
  }
  const std::string_view winnerText =
      knownWinnerText ? *knownWinnerText : std::string_view(readWinnerText);
  WinnerTraits traits;
  // Only these two modes get the winner's species and length. The scan works on the text itself,
  // so the line cursor below still starts at the top.
  if (crossmode == 1 || crossmode == 3) {
    const WarriorHeader full = scanWarriorHeader(winnerText);
    traits.species = full.species;
    traits.length = full.length;
  }
  LineCursor winnerLines(winnerText);
  WinnerScan scan;
  if (!scanWinnerHeader(winnerLines, scan)) {
    throw FileError{winnerPath, kUnreadableWarrior};
  }
  traits.origin = scan.origin;

  WarriorHeader child;
  child.name = loserName;
  child.origin = scan.origin;
  child.generation = scan.generation + 1;
  child.parents = winnerName;
  const std::optional<int> mate =
      selectMate(ctx, random, survey.candidates, traits);
  LineCursor mateLines(mate ? survey.texts[static_cast<std::size_t>(*mate)]
                            : std::string_view());
  if (mate) {
    // Brings the mate's cursor past its eight header lines, level with the winner's; a mate with
    // fewer throws here.
    for (int i = 0; i < 8; ++i) nextParentLine(mateLines);
    child.parents +=
        " " + survey.candidates[static_cast<std::size_t>(*mate)].name;
  }

  std::string text;
  text.reserve(winnerText.size() + 64);
  writeWarriorHeader(text, s, child);

  MutationState state;
  Crossover crossover(mate ? &mateLines : nullptr);
  crossover.drawInitialSource(ctx, random);
  int start = 0;
  for (;;) {
    const std::string line = toLower(nextParentLine(winnerLines));
    // The mate moves on one line per winner line even when nothing is taken from it, so line n of
    // the winner is always paired with line n of the mate.
    if (!crossover.readMateLine()) {
      throw FileError{"", "a parent warrior file ends early"};
    }
    if (startsWith(line, "end ")) {
      start = startPositionOf(line);
      break;
    }
    crossover.lineFlip(ctx, random);
    const std::string_view winnerOpcode = std::string_view(line).substr(0, 3);
    const RedcodeLine winnerFields = splitRedcodeLine(line);
    // Every call may draw and switch the source, so the six fields below must stay separate
    // statements in this order.
    auto from = [&](std::string RedcodeLine::*field) -> const std::string& {
      return crossover.takeItem(ctx, random) == Crossover::Source::kMate
                 ? crossover.mateFields().*field
                 : winnerFields.*field;
    };
    RedcodeLine childLine;
    childLine.opcode = from(&RedcodeLine::opcode);
    childLine.modifier = from(&RedcodeLine::modifier);
    childLine.aMode = from(&RedcodeLine::aMode);
    childLine.aValue = from(&RedcodeLine::aValue);
    childLine.bMode = from(&RedcodeLine::bMode);
    childLine.bValue = from(&RedcodeLine::bValue);
    // The winner's own opcode is passed beside the child's, so one that came from the mate counts
    // as a change too.
    mutateLine(ctx, random, childLine, winnerOpcode, state);
    outputLine(ctx, random, childLine, state, text);
  }
  // Deletion can leave no line at all. The length must be set before the start and the species
  // threshold are worked out from it.
  if (state.length == 0) {
    text += formatRedcodeLine(randomRedcodeLine(ctx, random, 0));
    text += kLineEnd;
    state.length = 1;
  }
  start = mutateStart(ctx, random, start, state);
  // Read even when a new species makes it unused: a winner without this line must fail before the
  // loser is replaced.
  const std::string_view speciesLine = nextParentLine(winnerLines);

  // One changed opcode in five lines gives 100 against specieschanges * 5: 20 makes a new species,
  // 20.5 does not. Without the first test, a setting of 0 would rename unchanged children. The
  // flag may already be set, as by a deletion, and is not cleared here.
  if (state.opcodeChanges >= 1 &&
      100.0f * static_cast<float>(state.opcodeChanges) >=
          s.specieschanges * static_cast<float>(state.length)) {
    state.newSpecies = true;
  }
  std::string species;
  if (state.newSpecies) {
    species = s.randomspecies != 0 ? makeSpeciesTag(ctx, random) : loserName;
  } else if (speciesLine.size() > 9) {
    // Skips the nine characters of ";species "; a line with nothing after them leaves the species
    // empty.
    species = std::string(speciesLine.substr(9));
  }
  writeWarriorTail(text, start, species);
  cells.replace(loserPath, text);

  EvolveResult result;
  const TagPair cell = parseCellTag(ctx, loserName);
  // The tag names the row first: "02_03.red" becomes x 3, y 2.
  result.childCell = {cell.second, cell.first};
  result.length = state.length;
  result.origin = scan.origin;
  result.species = species;
  result.generation = child.generation;
  result.crossed = crossover.crossed();
  result.newSpecies = state.newSpecies;
  result.text = std::move(text);
  return result;
}

}  // namespace

EvolveResult evolveStep(const ProgramContext& ctx, RandomSource& random,
                        CellStore& cells, const std::string& winnerName,
                        const std::string& winnerPath,
                        const std::string& loserName,
                        const std::string& loserPath,
                        std::optional<std::string_view> winnerText) {
  // Must outlive breed, whose mate cursor reads from the survey's texts. With crossmode 0 it stays
  // empty and offers no candidates.
  NeighbourSurvey survey;
  if (intOfClamped(ctx.settings.crossmode) > 0) {
    survey = surveyNeighbours(ctx, cells, winnerName, loserName);
  }
  // Once the survey has read a neighbour's header, a failure of the step is
  // the general error, as after every header read; with crossmode 0 it stays
  // the file error.
  try {
    return breed(ctx, random, cells, survey, winnerName, winnerPath, loserName,
                 loserPath, winnerText);
  } catch (const FileError& error) {
    if (intOfClamped(ctx.settings.crossmode) > 0) {
      throw GeneralError{error.file, error.reason};
    }
    throw;
  }
}

}  // namespace quillora
