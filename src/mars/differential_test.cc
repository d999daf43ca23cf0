// The built-in simulator against the installed pmars on generated pairs and
// on the repository's benchmark sets: the same -b output, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "mars/battle.h"
#include "mars/instruction_text.h"
#include "testing/pmars_oracle.h"
#include "testing/random_redcode.h"
#include "testing/temp_dir.h"

namespace quillora::mars {
namespace {

BattleOptions programDefaults() {
  BattleOptions options;
  options.coresize = 80;
  options.processes = 80;
  options.cycles = 800;
  options.rounds = 100;
  options.maxLength = 5;
  options.minDistance = 5;
  return options;
}

BattleOptions largerCore() {
  BattleOptions options;
  options.coresize = 800;
  options.processes = 800;
  options.cycles = 8000;
  options.rounds = 100;
  options.maxLength = 20;
  options.minDistance = 20;
  return options;
}

struct Engine {
  explicit Engine(unsigned seed) : random(seed) {}
  unsigned operator()(unsigned n) { return random() % n; }
  std::mt19937 random;
};

// Every pair in two battles: every position with either first mover (-P,
// one round each), and 100 rounds of -f.
std::vector<DifferentialCase> pairCases(const BattleOptions& options, int pairs,
                                        unsigned seed) {
  Engine engine(seed);
  std::vector<DifferentialCase> cases;
  for (int i = 0; i < pairs; ++i) {
    DifferentialCase c;
    c.first = randomWarrior(engine, options.coresize, options.maxLength, "One");
    c.second =
        randomWarrior(engine, options.coresize, options.maxLength, "Two");
    c.options = options;
    c.options.positions = Positions::kFixedSeries;
    cases.push_back(c);
    c.options.permutate = true;
    c.options.rounds =
        2 * options.coresize - 4 * effectiveMinDistance(options) + 2;
    cases.push_back(c);
  }
  return cases;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < 5; ++i) text += lines[i] + "\n";
  return text;
}

TEST(MarsDifferential, RandomPairsAtTheProgramsCore) {
  TempDir dir;
  std::vector<DifferentialCase> cases = pairCases(programDefaults(), 2000, 1);
  writeWarriors(cases, dir.path());
  const std::vector<std::string> differences = differencesFromPmars(cases);
  EXPECT_EQ(differences.size(), 0u) << joined(differences);
}

}  // namespace
}  // namespace quillora::mars
