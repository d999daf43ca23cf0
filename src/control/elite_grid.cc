/*
 * Holds the grid as one flat vector, a row of lengths per strategy class, with a file behind each
 * place. The constructor loads those files; offer() changes memory alone and marks the place
 * unwritten; take() writes the marked places before it picks an elite. The shares in recent_ tie
 * the two together: offer() moves them with each winner and take() reads them to find the rarest
 * class.
 */
#include "control/elite_grid.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/text_file.h"
#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

float strengthOf(const std::string& text) {
  const WarriorHeader header = scanWarriorHeader(text);
  return header.wins * header.score;
}

}  // namespace

// maxlen_ is at least 1, so that index() has a valid range to clamp to, and is declared before
// places_, whose size needs it.
EliteGrid::EliteGrid(std::string dir, int maxlen)
    : dir_(std::move(dir)),
      maxlen_(std::max(1, maxlen)),
      places_(static_cast<std::size_t>(kStrategyCount * maxlen_)) {
  std::error_code error;
  std::filesystem::create_directories(dir_, error);
  if (error) throw FileError{dir_, error.message()};
  for (std::size_t i = 0; i < places_.size(); ++i) {
    Place& place = places_[i];
    // A place without a file keeps the value -1, so even a winner worth 0 takes it.
    if (!readTextFile(dir_ + "/" + fileName(i), place.text)) continue;
    place.value = strengthOf(place.text);
  }
}

std::size_t EliteGrid::index(WarriorFamily family) const {
  // With maxlen 5, class 2 and length 7: 7 becomes 5, and the index is 2 * 5 + 5 - 1 = 14.
  // fileName() undoes this: 14 / 5 = 2 and 14 % 5 + 1 = 5.
  const int length = std::clamp(family.length, 1, maxlen_);
  return static_cast<std::size_t>(static_cast<int>(family.strategy) * maxlen_ +
                                  length - 1);
}

std::string EliteGrid::fileName(std::size_t index) const {
  const int i = static_cast<int>(index);
  return strategyName(static_cast<Strategy>(i / maxlen_)) + "-" +
         std::to_string(i % maxlen_ + 1) + ".red";
}

void EliteGrid::offer(const std::string& winnerText) {
  const WarriorFamily family = familyOf(winnerText);
  for (std::size_t s = 0; s < recent_.size(); ++s) {
    const double seen =
        s == static_cast<std::size_t>(family.strategy) ? 1.0 : 0.0;
    // From 0, a class's first win gives 0.001; a win by another class then leaves 0.000999.
    recent_[s] += kRecentWinnerWeight * (seen - recent_[s]);
  }
  // Without this, index() would clamp length 0 to 1.
  if (family.length == 0) return;
  Place& place = places_[index(family)];
  const float value = strengthOf(winnerText);
  if (value <= place.value) return;
  place = {winnerText, value, false};
}

bool EliteGrid::ready(long fights) const {
  return fights - lastSent_ >= kEliteEvery;
}

std::optional<std::string> EliteGrid::take(RandomSource& random,
                                           const CellFile&, long fights) {
  lastSent_ = fights;
  writeChanged();
  // The class least seen among the recent winners of those with an elite;
  // the first in the classes' order of equals.
  std::optional<int> rarest;
  std::vector<std::size_t> held;  // the rarest class's places with an elite
  for (int s = 0; s < kStrategyCount; ++s) {
    std::vector<std::size_t> places;
    for (int l = 0; l < maxlen_; ++l) {
      const std::size_t i = static_cast<std::size_t>(s * maxlen_ + l);
      if (!places_[i].text.empty()) places.push_back(i);
    }
    if (!places.empty() &&
        (!rarest || recent_[static_cast<std::size_t>(s)] <
                        recent_[static_cast<std::size_t>(*rarest)])) {
      rarest = s;
      held = std::move(places);
    }
  }
  if (!rarest) return std::nullopt;
  // With two places a draw of 0.75 gives 1.5, cut to 1; min keeps a draw of 1.0 in range.
  const std::size_t chosen = held[std::min(
      held.size() - 1, static_cast<std::size_t>(
                           random.next() * static_cast<double>(held.size())))];
  std::string name = fileName(chosen);
  name.resize(name.size() - 4);
  return entrantText(places_[chosen].text, "elite " + name, fights);
}

const std::string& EliteGrid::elite(WarriorFamily family) const {
  return places_[index(family)].text;
}

void EliteGrid::writeChanged() {
  for (std::size_t i = 0; i < places_.size(); ++i) {
    Place& place = places_[i];
    if (place.written) continue;
    writeTextFile(dir_ + "/" + fileName(i), place.text);
    place.written = true;
  }
}

}  // namespace quillora
