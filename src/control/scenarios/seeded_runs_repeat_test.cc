// --seed and --fights with the real program and simulator: a seeded run of a
// fixed number of fights is repeated file for file, and another seed breeds
// another soup.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

constexpr int kFights = 150;

struct SeededRun {
  ProgramRun run;
  std::map<std::string, std::string> soup;
};

// With doublefixed the simulator's own start positions are fixed too, so
// the run's draws alone decide every fight; without it pmars draws them
// from the clock, but the built-in simulator from the run's random source.
SeededRun runSeeded(unsigned seed, bool doublefixed = true) {
  TempDir work;
  TempDir logs;
  writeSettings(work.path(),
                {"xsize 6", "ysize 4", "displaysoup no",
                 doublefixed ? "doublefixed yes" : "doublefixed no"});
  QuilloraProcess process(work.path(), logs.file("out"),
                          {"--no-hall", "--seed", std::to_string(seed),
                           "--fights", std::to_string(kFights)});
  SeededRun seeded;
  seeded.run.status = process.wait(std::chrono::seconds(120));
  seeded.run.output = process.output();
  seeded.soup = treeOf(work.file("soup"));
  return seeded;
}

TEST(SeededRunTest, TheSameSeedRepeatsTheRunAndTheFightLimitEndsIt) {
  const SeededRun first = runSeeded(7);
  const SeededRun again = runSeeded(7);
  const SeededRun other = runSeeded(8);
  for (const SeededRun* seeded : {&first, &again, &other}) {
    ASSERT_EQ(seeded->run.status, 0) << seeded->run.output;
    // One empty line before the first fight, then one line per fight.
    EXPECT_EQ(reportText(seeded->run.output, true).size(), kFights + 1u);
  }
  EXPECT_NE(first.run.output.find("\nSeed 7\n"), std::string::npos)
      << first.run.output;
  EXPECT_EQ(first.run.output, again.run.output);
  EXPECT_EQ(first.soup, again.soup);
  EXPECT_NE(first.soup, other.soup);
}

TEST(SeededRunTest, TheBuiltInSimulatorRepeatsARunOfRandomPositions) {
  const SeededRun first = runSeeded(11, false);
  const SeededRun again = runSeeded(11, false);
  ASSERT_EQ(first.run.status, 0) << first.run.output;
  ASSERT_EQ(again.run.status, 0) << again.run.output;
  EXPECT_EQ(first.run.output, again.run.output);
  EXPECT_EQ(first.soup, again.soup);
}

}  // namespace
}  // namespace quillora
