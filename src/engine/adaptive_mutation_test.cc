#include "engine/adaptive_mutation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/evolve_step.h"
#include "soup/soup_temp_files.h"
#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

void noteWindow(AdaptiveMutation& adaptive, int distinct) {
  for (int child = 0; child < kDiversityWindow; ++child) {
    std::string species(1, 's');
    species += std::to_string(child % distinct);
    adaptive.noteChild(species);
  }
}

TEST(AdaptiveMutationTest, ChancesFollowTheShareOfDistinctSpecies) {
  TempDir dir;
  ProgramContext ctx = soupContext(dir.path());
  ctx.settings.insertchance = 0.6f;
  AdaptiveMutation adaptive(ctx);
  struct Case {
    int distinct;  // species among the window's 256 children
    float factor;
  };
  const Case cases[] = {
      {1, kMostFactor},     // one species: as much as it goes
      {256, kLeastFactor},  // all differ
      {64, 1.0f},           // a quarter: the chances as set
      {32, 2.0f},          {128, 0.5f}, {100, 0.64f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distinct);
    noteWindow(adaptive, c.distinct);
    EXPECT_FLOAT_EQ(adaptive.factor(), c.factor);
    const Settings& s = adaptive.context().settings;
    EXPECT_FLOAT_EQ(s.instchance, ctx.settings.instchance * c.factor);
    EXPECT_FLOAT_EQ(s.dataBchance, ctx.settings.dataBchance * c.factor);
    EXPECT_FLOAT_EQ(s.endchance, ctx.settings.endchance * c.factor);
    EXPECT_FLOAT_EQ(s.insertchance,
                    std::min(1.0f, ctx.settings.insertchance * c.factor));
    // What is no chance of a mutation stays as set.
    EXPECT_EQ(s.flipstart, ctx.settings.flipstart);
    EXPECT_EQ(s.dataAincdec, ctx.settings.dataAincdec);
    EXPECT_EQ(s.crossmode, ctx.settings.crossmode);
  }
}

TEST(AdaptiveMutationTest, TheWindowIsJudgedOnlyWhenFull) {
  TempDir dir;
  const ProgramContext ctx = soupContext(dir.path());
  AdaptiveMutation adaptive(ctx);
  for (int child = 1; child < kDiversityWindow; ++child) {
    adaptive.noteChild("one");
    ASSERT_EQ(adaptive.factor(), 1.0f) << child;
    ASSERT_EQ(adaptive.context().settings, ctx.settings) << child;
  }
  adaptive.noteChild("one");
  EXPECT_EQ(adaptive.factor(), kMostFactor);
}

// A soup of one species breeds with doubled chances: a draw that keeps the
// opcode under the settings (0.03 against instchance 0.02) changes it.
TEST(AdaptiveMutationTest, ASettledSoupBreedsChildrenThatDiffer) {
  TempDir dir;
  ProgramContext ctx = soupContext(dir.path());
  zeroChances(ctx.settings);
  ctx.settings.instchance = 0.02f;
  ctx.settings.flipstart = 1;
  const CellFile winner = cellFile(ctx, 2, 2);
  const CellFile loser = cellFile(ctx, 3, 2);
  WarriorContent w;
  w.lines = {"mov.i  $    0 , $    1"};
  spit(winner.path, warriorText(ctx, winner.name, w));
  DiskCells disk(soupFilePath(ctx, kChildTempName));
  AdaptiveMutation adaptive(ctx);
  noteWindow(adaptive, 1);
  for (const bool adapted : {false, true}) {
    SCOPED_TRACE(adapted);
    spit(loser.path, "the loser\r\n");
    // The start's source, then the opcode's test and the opcode drawn (the
    // last slot of the table), then every other test fails.
    ScriptedRandom random{0.5f, 0.03f, 0.999f};
    random.setFallback(0.5f);
    const EvolveResult child =
        evolveStep(adapted ? adaptive.context() : ctx, random, disk,
                   winner.name, winner.path, loser.name, loser.path);
    const ParsedWarrior parsed = parseWarrior(child.text, loser.name);
    ASSERT_EQ(parsed.problem, "");
    ASSERT_EQ(parsed.lines.size(), 1u);
    EXPECT_EQ(parsed.lines[0].opcode.substr(0, 3) != "mov", adapted)
        << parsed.lines[0].opcode;
  }
}

}  // namespace
}  // namespace quillora
