// The best of each family, kept aside and sent back: a grid with one place
// per family (strategy class x length, warrior_family.h) holds the
// strongest winner of that family the run has seen, by wins x score, the
// soup's own record. Every kEliteEvery fights an elite goes back into the
// soup (where the soup is weak, soup_entrant.h): one of the family least
// seen among the recent winners that has an elite, of a length drawn at
// random among its places. A family that the soup has crowded out thus
// keeps coming back while its best stays on record. The grid lives in the
// folder elites/ of the soup folder (<class>-<length>.red, written before
// each elite is sent) and outlives the run.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "control/soup_entrant.h"
#include "engine/warrior_family.h"

namespace quillora {

inline constexpr const char* kElitesDir = "elites";
inline constexpr long kEliteEvery = 500;
// The weight of the newest winner in the recent share of each class.
inline constexpr double kRecentWinnerWeight = 1.0 / 1000;

class EliteGrid final : public EntrantSource {
 public:
  // Families of 1 to maxlen lines (longer ones count as maxlen). Reads the
  // elites the folder dir holds. Throws FileError when dir cannot be made.
  EliteGrid(std::string dir, int maxlen);

  // A winner, its text with its win recorded: it takes its family's place
  // when its wins x score are above the elite's there.
  void offer(const std::string& winnerText);

  bool ready(long fights) const override;
  std::optional<std::string> take(RandomSource& random, const CellFile& cell,
                                  long fights) override;

  // The elite's text of family ("" for none).
  const std::string& elite(WarriorFamily family) const;
  // The share of the recent winners of each class, by decay.
  double recent(Strategy strategy) const {
    return recent_[static_cast<std::size_t>(strategy)];
  }

 private:
  struct Place {
    std::string text;
    float value = -1;
    bool written = true;
  };

  std::size_t index(WarriorFamily family) const;
  std::string fileName(std::size_t index) const;
  void writeChanged();

  std::string dir_;
  int maxlen_;
  std::vector<Place> places_;
  std::array<double, kStrategyCount> recent_{};
  long lastSent_ = 0;
};

}  // namespace quillora
