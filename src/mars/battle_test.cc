/*
 * Fights battles between hand-written and generated warriors to check where positions come from,
 * that equal draws repeat a battle, that a Mars can be reused and that a running battle can be
 * cancelled. Two PositionSource classes script or seed the second warrior's places; battles with
 * fixed positions take nullptr instead. Only the first test compares with pmars. The last two need
 * no battle: they check the refusals of battleError and the text of briefOutput.
 */
#include "mars/battle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "mars/brief_output.h"
#include "mars/instruction_text.h"
#include "testing/pmars_oracle.h"
#include "testing/random_redcode.h"
#include "testing/temp_dir.h"

namespace quillora::mars {
namespace {

// Positions stay at kRandom, so a test that fights with these settings must pass a PositionSource
// or choose another kind.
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

// Every line must parse, since the result is dereferenced at once. Values are wrapped for a core
// of 80, so $-2 is stored as 78; code for another core size should keep to values that wrap alike,
// as the imp's 0 and 1 do.
Warrior warriorOf(std::vector<const char*> lines, const char* name) {
  Warrior warrior;
  for (const char* line : lines)
    warrior.code.push_back(*parseInstruction(line, 80));
  warrior.name = name;
  warrior.author = "Test";
  return warrior;
}

// Replays one offset for every draw and keeps the counts asked for.
class ScriptedPositions final : public PositionSource {
 public:
  explicit ScriptedPositions(int offset) : offset_(offset) {}
  int below(int count) override {
    counts.push_back(count);
    return offset_;
  }
  std::vector<int> counts;

 private:
  int offset_;
};

// Two sources with the same seed give the same draws. The remainder keeps each draw in 0..count-1,
// so count must be above 0.
class SeededPositions final : public PositionSource {
 public:
  explicit SeededPositions(unsigned seed) : random_(seed) {}
  int below(int count) override {
    return static_cast<int>(random_() % static_cast<unsigned>(count));
  }

 private:
  std::mt19937 random_;
};

TEST(Mars, RandomPositionsComeFromTheSourceOneARound) {
  BattleOptions options = programDefaults();
  options.rounds = 1;
  std::mt19937 random(11);
  auto below = [&](unsigned n) { return random() % n; };
  TempDir dir;
  std::vector<DifferentialCase> cases;
  for (int pair = 0; pair < 20; ++pair) {
    const Warrior first = randomWarrior(below, 80, 5, "One");
    const Warrior second = randomWarrior(below, 80, 5, "Two");
    // The first, a middle and the last of the 71 places that a distance of 5 leaves in a core of
    // 80.
    for (int offset : {0, 17, 70}) {
      ScriptedPositions positions(offset);
      const BattleResult result =
          fight(options, first, second, &positions, nullptr);
      // A single entry: one round asks the source once, and for one of 71 places.
      EXPECT_EQ(positions.counts, std::vector<int>{71});
      // The same battle as pmars's at that fixed position.
      BattleOptions fixed = options;
      fixed.positions = Positions::kFixed;
      // A draw counts from the minimum distance: offset 70 is position 75, which leaves 5 cells
      // before the core wraps round to the first warrior.
      fixed.fixedPosition = 5 + offset;
      EXPECT_EQ(result, fight(fixed, first, second, nullptr));
      cases.push_back({fixed, first, second, "", ""});
    }
  }
  // The warriors have to be in files before pmars can fight them; dir lives until the test ends,
  // so the files outlast the comparison.
  writeWarriors(cases, dir.path());
  EXPECT_EQ(differencesFromPmars(cases), std::vector<std::string>{});
}

TEST(Mars, ASeededSourceRepeatsTheBattle) {
  const BattleOptions options = programDefaults();
  const Warrior imp = warriorOf({"MOV.I $0, $1"}, "Imp");
  const Warrior bomber = warriorOf(
      {"ADD.AB #3, $2", "MOV.I $2, @1", "JMP.B $-2, $0", "DAT.F #0, #0"},
      "Bomber");
  // One source for each battle: a shared one would go on to new draws in the second battle.
  SeededPositions a(5);
  SeededPositions b(5);
  Mars mars;
  const BattleResult first = mars.fight(options, bomber, imp, &a);
  EXPECT_EQ(first, mars.fight(options, bomber, imp, &b));
  // Every round ends as a win for one side or a tie, so the counts add up to the 100 rounds.
  EXPECT_EQ(first.wins[0] + first.wins[1] + first.ties, 100);
}

// A Mars that fought at a larger core and more processes fights the next
// battle as a fresh one does.
TEST(Mars, IsReusedAcrossBattles) {
  std::mt19937 random(12);
  auto below = [&](unsigned n) { return random() % n; };
  BattleOptions large = programDefaults();
  large.coresize = 8000;
  large.processes = 8000;
  large.cycles = 4000;
  large.rounds = 3;
  // These positions follow from the warriors alone, so both runs get the same places without a
  // source.
  large.positions = Positions::kFixedSeries;
  BattleOptions small = programDefaults();
  small.positions = Positions::kFixedSeries;
  Mars reused;
  for (int i = 0; i < 50; ++i) {
    const Warrior w1 = randomWarrior(below, 80, 5, "A");
    const Warrior w2 = randomWarrior(below, 80, 5, "B");
    // The result is ignored. This battle is here to leave a larger core, longer queues and the
    // swapped warriors behind in the simulator.
    reused.fight(large, w2, w1, nullptr);
    EXPECT_EQ(reused.fight(small, w1, w2, nullptr),
              fight(small, w1, w2, nullptr));
  }
}

TEST(Mars, StopsWhenCancelled) {
  BattleOptions options = programDefaults();
  options.coresize = 8000;
  options.cycles = 1L << 30;  // two imps: rounds of two billion steps
  options.rounds = 1000;
  options.positions = Positions::kFixedSeries;
  const Warrior imp = warriorOf({"MOV.I $0, $1"}, "Imp");
  // With the flag set before the start, the result must hold nothing but the cancellation: no
  // wins, ties or scores.
  std::atomic<bool> cancel{true};
  EXPECT_EQ(fight(options, imp, imp, nullptr, &cancel),
            BattleResult{.cancelled = true});

  cancel = false;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel = true;
  });
  // Uncancelled, these rounds would run for hours: that the battle ends at
  // all shows the flag is polled while a round runs.
  const BattleResult result = fight(options, imp, imp, nullptr, &cancel);
  // The thread uses cancel by reference and must end before cancel does; destroying a std::thread
  // that was not joined would also terminate the program.
  canceller.join();
  EXPECT_TRUE(result.cancelled);
}

TEST(BattleError, NamesWhatPmarsWouldNotFight) {
  const Warrior imp = warriorOf({"MOV.I $0, $1"}, "Imp");
  const BattleOptions options = programDefaults();
  // The unchanged settings and imp pass, so each refusal below is due to its one change.
  EXPECT_EQ(battleError(options, imp, imp), "");
  struct Case {
    const char* what;
    BattleOptions options;
    Warrior warrior;
  };
  Warrior empty = imp;
  empty.code.clear();
  Warrior tooLong = imp;
  // One cell more than the maxLength of 5.
  tooLong.code.resize(6);
  Warrior startOutside = imp;
  // One past the only cell of the imp; starts count from 0.
  startOutside.start = 1;
  Warrior valueOutside = imp;
  // Values lie in 0..coresize-1, so 79 is the last one allowed.
  valueOutside.code[0].b = 80;
  BattleOptions shortDistance = options;
  shortDistance.minDistance = 4;
  BattleOptions smallCore = options;
  // One cell short of the two distances of 5 that must fit round the core.
  smallCore.coresize = 9;
  BattleOptions fixedTooNear = options;
  fixedTooNear.positions = Positions::kFixed;
  fixedTooNear.fixedPosition = 4;
  BattleOptions bigPspace = options;
  bigPspace.pspaceSize = 81;
  const Case cases[] = {
      {"empty", options, empty},
      {"too long", options, tooLong},
      {"start outside", options, startOutside},
      {"value outside", options, valueOutside},
      {"distance", shortDistance, imp},
      {"core", smallCore, imp},
      {"fixed", fixedTooNear, imp},
      {"p-space", bigPspace, imp},
  };
  for (const Case& c : cases) {
    EXPECT_NE(battleError(c.options, imp, c.warrior), "") << c.what;
  }
}

TEST(BriefOutput, IsPmarsLines) {
  Warrior first = warriorOf({"MOV.I $0, $1"}, "Lone Imp");
  Warrior second = first;
  second.name = "Fang";
  second.author = "Anonymous";
  BattleResult result;
  result.wins = {0, 16};
  result.ties = 84;
  // Set by hand, as briefOutput works out no scores: 84 ties make 84 points, and 16 wins at 3
  // points with the same ties make 132.
  result.score = {84, 132};
  EXPECT_EQ(briefOutput(first, second, result),
            "Lone Imp by Test scores 84\nFang by Anonymous scores 132\n"
            "Results: 0 16 84\n");
  EXPECT_EQ(briefOutput(first, second, BattleResult{}), "");
}

}  // namespace
}  // namespace quillora::mars
