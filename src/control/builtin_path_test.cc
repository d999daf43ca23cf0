// The built-in simulator on the program's own battle path against the
// set-up's pmars on its resident path: the program's random warriors, the
// children of a short run, nanotest/ and nanozoo/ members, fought as the
// run fights them (double-fixed) and as the benchmark and the hall do, give
// the same scores and the same score text; every one of these files is
// loaded by the built-in itself, none left to pmars.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "battle/battle_path.h"
#include "battle/builtin_battle_launcher.h"
#include "battle/command_lines.h"
#include "battle/process_battle_set.h"
#include "engine/random_warrior.h"
#include "platform/fork_server_process.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// The .red files of dir.
std::vector<std::string> warriorsIn(const std::string& dir) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".red") {
      paths.push_back(entry.path().string());
    }
  }
  // The directory iterator gives no fixed order; sorted, the same index means the same file each
  // time, which the seeded picks below rely on.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The soup of a short seeded run of the real program: children of winners.
std::vector<std::string> childrenOfARun(const TempDir& work) {
  // The output goes to a folder of its own, apart from the run's working folder.
  TempDir logs;
  writeSettings(work.path(), {"xsize 6", "ysize 5", "displaysoup no"});
  QuilloraProcess run(work.path(), logs.file("out"),
                      {"--no-hall", "--seed", "5", "--fights", "400"});
  // EXPECT rather than ASSERT, as gtest's ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_EQ(run.wait(std::chrono::seconds(120)), 0) << run.output();
  return warriorsIn(work.file("soup"));
}

// One set of settings to compare the simulators under; maxlen also serves as maxpmlen.
struct SettingsCase {
  const char* name;
  float coresize;
  float maxlen;
  float cycles;
};

// Named in the test listing, which must not show raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class BuiltinPathTest : public ::testing::TestWithParam<SettingsCase> {};

// Gathers warriors from several sources, builds one battle set on each simulator, and gives both
// the same pairs, first as evolution battles and then as benchmark battles.
TEST_P(BuiltinPathTest, TheSameScoresAsTheResidentPmars) {
  const SettingsCase& c = GetParam();
  TempDir dir;
  // The 8 by 5 soup matches the loops below, which write one random warrior into each of its 40
  // cells.
  ProgramContext ctx = soupContext(dir.file("soup"), 8, 5);
  fs::create_directory(ctx.settings.soupdir);
  Settings& s = ctx.settings;
  s.coresize = c.coresize;
  s.maxlen = c.maxlen;
  s.maxpmlen = c.maxlen;
  s.cycles = c.cycles;
  // Makes the start positions repeat, so that both simulators fight from the same ones; with free
  // positions the scores could differ without any fault in either.
  s.doublefixed = 1;
  s.benchrounds = 50;
  s.tempbase = dir.file("qltemp");
  computeBattleValues(ctx);

  std::vector<std::string> warriors;
  MersenneRandom random(3);
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const CellFile cell = cellFile(ctx, x, y);
      writeRandomWarrior(ctx, random, cell);
      warriors.push_back(cell.path);
    }
  }
  // Held until the end of the test, because the children's paths point into this folder and it
  // must outlast the battles.
  const TempDir runDir;
  for (const std::string& child : childrenOfARun(runDir)) {
    warriors.push_back(child);
  }
  for (const char* set : {"/nanotest", "/nanozoo"}) {
    for (const std::string& member :
         warriorsIn(std::string(QUILLORA_SOURCE_DIR) + set)) {
      warriors.push_back(member);
    }
  }
  // The random warriors make up only 40 of these, so a run or a folder that gave next to nothing
  // fails here instead of quietly narrowing the test.
  ASSERT_GT(warriors.size(), 200u);

  // Declared ahead of the paths, launchers and battle sets that are built on it, so that it is
  // destroyed after them.
  ForkServerProcesses servers;
  SystemShell shell;
  const BattlePath builtinPath =
      battlePathFor(ctx, &servers, Simulator::kBuiltin, 0);
  const BattlePath pmarsPath =
      battlePathFor(ctx, &servers, Simulator::kPmars, 0);
  // Checks that the two paths really differ; otherwise one simulator would be compared with
  // itself.
  ASSERT_TRUE(builtinPath.builtin);
  ASSERT_FALSE(pmarsPath.builtin);
  const std::unique_ptr<BattleLauncher> builtin =
      launcherOn(builtinPath, ctx, shell, programWorkFiles(ctx));
  const std::unique_ptr<BattleLauncher> pmars =
      launcherOn(pmarsPath, ctx, shell, programWorkFiles(ctx));
  ProcessBattleSet ours(s, *builtin, builtinPath.limits);
  ProcessBattleSet theirs(s, *pmars, pmarsPath.limits);

  // A fixed seed, so a failing pair comes up again on the next run. Both warriors are drawn from
  // the whole list, so one may meet itself.
  std::mt19937 pick(11);
  std::uniform_int_distribution<std::size_t> any(0, warriors.size() - 1);
  int differences = 0;
  constexpr int kPairs = 300;
  for (int pair = 0; pair < kPairs; ++pair) {
    const std::string& first = warriors[any(pick)];
    const std::string& second = warriors[any(pick)];
    SCOPED_TRACE(first + " against " + second);
    // Both sets use slot 0 throughout, which works because each battle is waited for before the
    // slot is started again.
    ours.start(0, first, second);
    theirs.start(0, first, second);
    const std::optional<FinishedBattle> a = ours.waitForFinished();
    const std::optional<FinishedBattle> b = theirs.waitForFinished();
    ASSERT_TRUE(a && a->scores) << (a ? a->failure.output : "");
    ASSERT_TRUE(b && b->scores) << (b ? b->failure.output : "");
    if (a->scores->firstScore != b->scores->firstScore ||
        a->scores->secondScore != b->scores->secondScore) {
      ++differences;
      ADD_FAILURE() << "evolution battle: " << a->scores->firstScore << " "
                    << a->scores->secondScore << " against pmars's "
                    << b->scores->firstScore << " " << b->scores->secondScore;
    }
    ours.startBenchmark(0, first, second);
    theirs.startBenchmark(0, first, second);
    const std::optional<FinishedBattle> benchA = ours.waitForFinished();
    const std::optional<FinishedBattle> benchB = theirs.waitForFinished();
    ASSERT_TRUE(benchA && benchA->benchmarkOutput);
    ASSERT_TRUE(benchB && benchB->benchmarkOutput);
    // The whole text is compared, not just scores read from it, so a difference in format counts
    // too.
    if (*benchA->benchmarkOutput != *benchB->benchmarkOutput) {
      ++differences;
      ADD_FAILURE() << "benchmark battle:\n"
                    << *benchA->benchmarkOutput << "pmars:\n"
                    << *benchB->benchmarkOutput;
    }
    // Ends the loop once more than five differences are found, so that a general mismatch does not
    // fill the log with hundreds of failures.
    if (differences > 5) break;
  }
  // A battle handed over to pmars would agree with pmars whatever the built-in does, so the
  // comparison above means something only when there were no fallbacks.
  const auto* own = dynamic_cast<const BuiltinBattleLauncher*>(builtin.get());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->fallbacks(), 0) << "every file loaded by the built-in";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BuiltinPathTest,
    ::testing::Values(SettingsCase{"DefaultCore", 80, 5, 800},
                      SettingsCase{"Core800Length20", 800, 20, 8000}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quillora
