/*
 * Replays the mutation steps with scripted draws, so that each table row fixes both the result and
 * the exact order of random numbers. Nearly all chances are 0.5, which lets one low or high draw
 * decide a test. Each row loads its script, runs one function on a fresh state, and then checks
 * the output, the bookkeeping and that no draw is left over. A change in the order or number of
 * draws therefore breaks rows even where the mutation rules stay the same.
 */
#include "engine/mutation.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"

namespace quillora {
namespace {

// Draws that pass or fail a test of chance 0.5.
constexpr float kYes = 0.1f;
// In a step of one, where a draw above 0.5 means up, this value steps up and kYes steps down. For
// deletechance it means that the line is kept.
constexpr float kNo = 0.9f;

// Every chance of mutation 0.5, so that each test is decided by its draw.
ProgramContext halfChanceContext() {
  ProgramContext ctx = soupContext("soup");
  Settings& s = ctx.settings;
  for (float* chance :
       {&s.deletechance, &s.insertchance, &s.duplinechance, &s.instchance,
        &s.modchance, &s.modeAchance, &s.dataAchance, &s.dataAincdec,
        &s.dataAsmall, &s.modeBchance, &s.dataBchance, &s.dataBincdec,
        &s.dataBsmall, &s.endchance, &s.endincdec, &s.end0chance}) {
    *chance = 0.5f;
  }
  // Three lines fill the child, so a state with length 3 tests the limit directly.
  s.maxlen = 3;
  s.maxpmlen = 3;
  return ctx;
}

void load(ScriptedRandom& random, const std::vector<float>& draws) {
  for (float r : draws) random.push(r);
  random.setStrict(true);
}

TEST(MutationTest, MutateLineStepsInOrder) {
  struct Case {
    const char* what;
    const char* line;  // after crossover
    std::vector<float> draws;
    const char* mutated;
    int opcodeChanges;
  };
  // A row without mutation uses six draws, one per field in the order opcode, modifier, A-mode,
  // B-mode, A-value, B-value. A test that passes adds its own draws right after it. In the first
  // A-value row the fifth draw passes, the sixth chooses a step, 0.51 makes 7 into 8, and the last
  // one leaves the B-value alone. At 9999 the step gives 10000, of which the field keeps the last
  // four characters.
  const Case cases[] = {
      {"nothing",
       "mov.i  $    7 , #   -1",
       {kNo, kNo, kNo, kNo, kNo, kNo},
       "mov.i  $    7 , #   -1",
       0},
      {"instruction",
       "mov.i  $    7 , #   -1",
       {kYes, pick(19, 30), kNo, kNo, kNo, kNo, kNo},
       "dat.i  $    7 , #   -1",
       1},
      {"instruction drawn as it was",
       "mov.i  $    7 , #   -1",
       {kYes, pick(8, 30), kNo, kNo, kNo, kNo, kNo},
       "mov.i  $    7 , #   -1",
       0},
      {"opcode from the mate",
       "dat.i  $    7 , #   -1",
       {kNo, kNo, kNo, kNo, kNo, kNo},
       "dat.i  $    7 , #   -1",
       1},
      {"mate's opcode mutated back",
       "dat.i  $    7 , #   -1",
       {kYes, pick(10, 30), kNo, kNo, kNo, kNo, kNo},
       "mov.i  $    7 , #   -1",
       0},
      {"modifier",
       "mov.i  $    7 , #   -1",
       {kNo, kYes, pick(7, 9), kNo, kNo, kNo, kNo},
       "mov.ab $    7 , #   -1",
       0},
      {"A-mode",
       "mov.i  $    7 , #   -1",
       {kNo, kNo, kYes, pick(6, 8), kNo, kNo, kNo},
       "mov.i  {    7 , #   -1",
       0},
      {"B-mode",
       "mov.i  $    7 , #   -1",
       {kNo, kNo, kNo, kYes, pick(2, 8), kNo, kNo},
       "mov.i  $    7 , @   -1",
       0},
      {"A-value up",
       "mov.i  $    7 , #   -1",
       {kNo, kNo, kNo, kNo, kYes, kYes, 0.51f, kNo},
       "mov.i  $    8 , #   -1",
       0},
      {"A-value down at r 0.5",
       "mov.i  $    7 , #   -1",
       {kNo, kNo, kNo, kNo, kYes, kYes, 0.5f, kNo},
       "mov.i  $    6 , #   -1",
       0},
      {"A-value 9999 up keeps four characters",
       "mov.i  $ 9999 , #   -1",
       {kNo, kNo, kNo, kNo, kYes, kYes, kNo, kNo},
       "mov.i  $ 0000 , #   -1",
       0},
      {"A-value drawn small",
       "mov.i  $    7 , #   -1",
       {kNo, kNo, kNo, kNo, kYes, kNo, kYes, pick(2, 3), kNo, kNo},
       "mov.i  $   -2 , #   -1",
       0},
      {"A-value drawn from the core",
       "mov.i  $    7 , #   -1",
       {kNo, kNo, kNo, kNo, kYes, kNo, kNo, pick(61, 80), kNo},
       "mov.i  $   61 , #   -1",
       0},
      {"B-value down",
       "mov.i  $    7 , #   -1",
       {kNo, kNo, kNo, kNo, kNo, kYes, kYes, 0.2f},
       "mov.i  $    7 , #   -2",
       0},
      {"B-value 0 down",
       "mov.i  $    7 , #    0",
       {kNo, kNo, kNo, kNo, kNo, kYes, kYes, 0.2f},
       "mov.i  $    7 , #   -1",
       0},
      {"everything",
       "mov.i  $    7 , #   -1",
       {kYes, pick(0, 30), kYes, pick(3, 9), kYes, pick(7, 8), kYes, pick(3, 8),
        kYes, kYes, 0.9f, kYes, kNo, kNo, pick(5, 80)},
       "spl.f  }    8 , *    5",
       1},
  };
  const ProgramContext ctx = halfChanceContext();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRandom random;
    load(random, c.draws);
    RedcodeLine line = splitRedcodeLine(c.line);
    MutationState state;
    // The length sets the range of small values, which is why the small A-value row picks from 3.
    state.length = 3;
    // The winner's opcode is mov in every row, so a line that arrives as dat counts as a change
    // even without a mutation.
    mutateLine(ctx, random, line, "mov", state);
    EXPECT_EQ(formatRedcodeLine(line), c.mutated);
    EXPECT_EQ(state.opcodeChanges, c.opcodeChanges);
    // mutateLine reports opcode changes only through the counter; the species flag is left to the
    // other steps.
    EXPECT_FALSE(state.newSpecies);
    EXPECT_EQ(random.remaining(), 0u);
  }
}

TEST(MutationTest, OutputKeepsDeletesInsertsAndDuplicates) {
  const std::string kLine = "mov.i  $    7 , #   -1";
  // The random line of an insert: dat.i # small 1, $ small 1; a value of 1
  // needs the new length 2, the inserted line included.
  const std::vector<float> kRandomLine = {
      pick(19, 30), pick(0, 9), pick(0, 8), kYes,       pick(1, 2),
      0.2f,         pick(1, 8), kYes,       pick(1, 2), 0.2f};
  auto with = [](std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* what;
    float deletechance;
    int length;
    std::vector<float> draws;
    std::vector<std::string> written;
    bool newSpecies;
  };
  // The length limit is tested twice. At length 3 the line is dropped although its draw would keep
  // it; at length 2 the line itself fills the child and the insertion is refused. In both rows the
  // insert draw is still used up. A duplicate does not depend on the original being kept, so
  // deleting and duplicating leaves one copy but still marks a new species.
  const Case cases[] = {
      {"keep", 0.5f, 0, {kNo, kNo}, {kLine}, false},
      {"delete", 0.5f, 0, {kYes, kNo}, {}, true},
      {"keep and duplicate", 0.5f, 0, {kNo, kYes, kYes}, {kLine, kLine}, true},
      {"delete and duplicate", 0.5f, 1, {kYes, kYes, kYes}, {kLine}, true},
      {"keep and insert a random line",
       0.5f,
       0,
       with({kNo, kYes, kNo}, kRandomLine),
       {kLine, "dat.i  #    1 , $    1"},
       true},
      {"full: dropped, no insert", 0.5f, 3, {kNo, kYes}, {}, true},
      {"filled by this line: no insert", 0.5f, 2, {kNo, kYes}, {kLine}, false},
      {"deletechance 0 keeps r above 0", 0.0f, 0, {1e-7f, kNo}, {kLine}, false},
      {"deletechance 0 drops r of 0", 0.0f, 0, {0.0f, kNo}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramContext ctx = halfChanceContext();
    ctx.settings.deletechance = c.deletechance;
    ScriptedRandom random;
    load(random, c.draws);
    MutationState state;
    state.length = c.length;
    std::string child;
    outputLine(ctx, random, splitRedcodeLine(kLine), state, child);
    std::string expected;
    for (const std::string& line : c.written) expected += line + "\r\n";
    EXPECT_EQ(child, expected);
    // Kept and inserted lines count alike, so length grows by exactly the number of lines written.
    EXPECT_EQ(state.length, c.length + static_cast<int>(c.written.size()));
    EXPECT_EQ(state.newSpecies, c.newSpecies);
    EXPECT_EQ(random.remaining(), 0u);
  }
}

TEST(MutationTest, StartPositionsAreSteppedDrawnAndClamped) {
  struct Case {
    const char* what;
    int start, length;
    std::vector<float> draws;
    int result;
    bool newSpecies;
  };
  // Steps that the clamp reverses leave the species alone: 0 goes to -1 and back to 0, and 4 goes
  // to 5 and back to 4. Without any mutation, start 3 in a child of 2 lines becomes 1 and does
  // mark a new species. Drawing the old position again is no change either. The first row's draw
  // of exactly 0.5 fails the test, since the comparison is strict.
  const Case cases[] = {
      {"unchanged", 2, 5, {0.5f}, 2, false},
      {"up", 2, 5, {kYes, kYes, 0.9f}, 3, true},
      {"down at r 0.5", 2, 5, {kYes, kYes, 0.5f}, 1, true},
      {"0 down is clamped back", 0, 3, {kYes, kYes, 0.2f}, 0, false},
      {"last up is clamped back", 4, 5, {kYes, kYes, 0.9f}, 4, false},
      {"drawn as 0", 2, 5, {kYes, kNo, kYes}, 0, true},
      {"drawn as it was", 2, 5, {kYes, kNo, kNo, pick(2, 5)}, 2, false},
      {"beyond a shortened child", 3, 2, {kNo}, 1, true},
      {"negative on the end line", -3, 5, {kNo}, 0, true},
  };
  const ProgramContext ctx = halfChanceContext();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRandom random;
    load(random, c.draws);
    MutationState state;
    state.length = c.length;
    EXPECT_EQ(mutateStart(ctx, random, c.start, state), c.result);
    EXPECT_EQ(state.newSpecies, c.newSpecies);
    EXPECT_EQ(random.remaining(), 0u);
  }
}

}  // namespace
}  // namespace quillora
