/*
 * Breeds an entrant from two hall warriors of different families by picking each line from one or
 * the other. ready spaces the attempts by the fight count that take records. take returns nothing
 * when the hall offers no such pair.
 */
#include "control/hall_crossover.h"

#include <algorithm>
#include <vector>

#include "base/text_file.h"
#include "engine/warrior_family.h"
#include "hall/hall_store.h"
#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

struct Parent {
  std::string name;
  std::string text;
  WarriorFamily family;
};

std::size_t drawIndex(RandomSource& random, std::size_t count) {
  // With count 4, a draw of 0.6 gives index 2; the min keeps a product that reaches 4 at 3. Count
  // must not be zero, as count - 1 would wrap, so callers check for an empty list first.
  return std::min(count - 1, static_cast<std::size_t>(
                                 random.next() * static_cast<double>(count)));
}

}  // namespace

bool HallCrossover::ready(long fights) const {
  return !hallDir_.empty() && fights - lastSent_ >= kHallCrossEvery;
}

std::optional<std::string> HallCrossover::take(RandomSource& random,
                                               const CellFile& cell,
                                               long fights) {
  // Recorded before anything can fail, so an attempt without a child also waits the full interval.
  lastSent_ = fights;
  std::vector<Parent> hall;
  for (const HallEntry& entry : HallStore(hallDir_, 0).entries()) {
    Parent parent{entry.fileName, "", {}};
    if (!readTextFile(hallDir_ + "/" + entry.fileName, parent.text)) continue;
    parent.family = familyOf(parent.text);
    if (parent.family.length > 0) hall.push_back(std::move(parent));
  }
  if (hall.empty()) return std::nullopt;
  const Parent& first = hall[drawIndex(random, hall.size())];
  std::vector<const Parent*> others;
  for (const Parent& p : hall) {
    // Leaves out the first parent too, as it shares its own family.
    if (!(p.family == first.family)) others.push_back(&p);
  }
  if (others.empty()) return std::nullopt;
  const Parent& second = *others[drawIndex(random, others.size())];

  const std::vector<RedcodeLine> a = programLines(first.text);
  const std::vector<RedcodeLine> b = programLines(second.text);
  const bool firstShape = random.next() < 0.5f;
  const std::vector<RedcodeLine>& shape = firstShape ? a : b;
  std::vector<RedcodeLine> lines;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool fromFirst = random.next() < 0.5f;
    if (i >= b.size() || (fromFirst && i < a.size())) {
      lines.push_back(a[i]);
    } else {
      lines.push_back(b[i]);
    }
  }
  // The start follows the parent that gave the length, held within the child's lines.
  const int start =
      std::clamp(programStart(firstShape ? first.text : second.text), 0,
                 static_cast<int>(lines.size()) - 1);
  const WarriorHeader one = scanWarriorHeader(first.text);
  const WarriorHeader two = scanWarriorHeader(second.text);
  WarriorHeader child;
  child.name = cell.name;
  child.origin = one.origin;
  child.parents = first.name + " " + second.name;
  // Parents of generations 4 and 7 give a child of generation 8.
  child.generation = std::max(one.generation, two.generation) + 1;
  child.species = entrantSpecies(ctx_, random, cell);
  return entrantText(newWarriorText(ctx_.settings, child, lines, start),
                     "hall-cross", fights);
}

}  // namespace quillora
