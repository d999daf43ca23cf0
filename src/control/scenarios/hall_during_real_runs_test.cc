// The hall of fame kept during real evolution runs on a small soup with the
// real pmars and the shipped benchmark set (fewer rounds, so that a run of a
// few seconds measures many warriors).
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/text_file.h"
#include "control/evolution_run.h"
#include "control/run_battles.h"
#include "hall/battle_path_meters.h"
#include "hall/hall_keeper.h"
#include "hall/hall_store.h"
#include "hall/progress_log.h"
#include "platform/fork_server_process.h"
#include "platform/mersenne_random.h"
#include "platform/system_clock.h"
#include "platform/system_shell.h"
#include "soup/cell_naming.h"
#include "testing/fake_console.h"
#include "testing/headless_run_settings.h"
#include "testing/large_bench_set.h"
#include "testing/temp_dir.h"
#include "tools/benchmark.h"

namespace quillora {
namespace {

using std::chrono::milliseconds;

constexpr int kBenchRounds = 40;

// Passes every call on to the keeper and ends the run once done() holds.
class StopWhen final : public RunObserver {
 public:
  StopWhen(HallKeeper& keeper, std::function<bool(long fights)> done)
      : keeper_(keeper), done_(std::move(done)) {}
  void runStarted() override { keeper_.runStarted(); }
  void childBred(const BredChild& child) override {
    keeper_.childBred(child);
    fights_ = child.fights;
  }
  bool stopRequested() override { return done_(fights_); }
  void runEnded() override { keeper_.runEnded(); }

 private:
  HallKeeper& keeper_;
  std::function<bool(long)> done_;
  long fights_ = 0;
};

// The benchmark score of a warrior file worked out by hand: pmars run on
// each opponent of the set, the warrior's scores averaged and cut to tenths
// per 100 rounds.
float scoreByHand(const std::string& path, const std::string& benchdir) {
  std::vector<std::string> opponents;
  for (const auto& entry : std::filesystem::directory_iterator(benchdir)) {
    if (entry.path().extension() == ".red") {
      opponents.push_back(entry.path().string());
    }
  }
  float total = 0;
  float count = 0;
  for (const std::string& opponent : opponents) {
    const std::string line = "pmars -b -f -s 80 -c 800 -p 80 -r " +
                             std::to_string(kBenchRounds) + " -l 5 -d 5 " +
                             quoteShellArgument(path) + " " +
                             quoteShellArgument(opponent) + " 2>/dev/null";
    FILE* out = ::popen(line.c_str(), "r");
    char first[512] = "";
    if (out == nullptr || fgets(first, sizeof first, out) == nullptr) {
      ADD_FAILURE() << "no output from " << line;
    }
    if (out != nullptr) ::pclose(out);
    const std::string text(first);
    const std::size_t at = text.find("scores ");
    if (at == std::string::npos) continue;
    total += readNumber(text.substr(at + 7));
    count += 1;
  }
  const float scale = static_cast<float>(kBenchRounds) / 100;
  return std::floor(10 * (total / count / scale)) / 10;
}

class HallDuringRealRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = ctx_.settings;
    placeHeadlessRun(s, dir_, 6, 4);
    s.rounds = 100;
    s.benchrounds = kBenchRounds;
    s.benchdir = benchdir_;
    s.maxpmlen = s.maxlen;
    s.screenlines = 24;
    computeDerivedValues(ctx_);
  }

  HallOptions options() const {
    HallOptions o;
    o.dir = dir_.file("hall");
    o.size = 8;
    o.rowInterval = milliseconds(700);
    o.plot = false;
    o.bench = benchdir_;
    return o;
  }

  // The real meters, through the shell or on servers.
  static std::unique_ptr<WarriorMeters> meters(
      SimulatorServers* servers = nullptr) {
    return std::make_unique<BattlePathMeters>(servers, 1, Simulator::kBuiltin,
                                              0);
  }

  // One evolution run watched by keeper, until done(fights) holds.
  RunEnd runUntil(HallKeeper& keeper, std::function<bool(long)> done) {
    StopWhen observer(keeper, std::move(done));
    RunOptions run;
    run.observer = &observer;
    return evolutionRun(ctx_, console_, random_,
                        *runBattlesFor(ctx_, shell_, nullptr, {}), run)
        .end;
  }

  TempDir dir_;
  const std::string benchdir_ = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  Context ctx_;
  FakeConsole console_{25, 80};
  SystemShell shell_;
  MersenneRandom random_{11};
  SystemClock clock_;
};

TEST_F(HallDuringRealRunsTest,
       HallScoresAreWhatTheBenchmarkGivesForTheirFiles) {
  HallKeeper keeper(ctx_, options(), nullptr, clock_, meters());
  ASSERT_EQ(
      runUntil(keeper, [&](long) { return keeper.measuredCount() >= 40; }),
      RunEnd::kStopFileGone);

  const std::vector<HallEntry> entries = keeper.store().entries();
  ASSERT_EQ(entries.size(), 8u) << "40 measured, the best 8 kept";
  for (std::size_t i = 1; i < entries.size(); ++i) {
    EXPECT_GE(entries[i - 1].score, entries[i].score) << "names sort by score";
  }
  // The best, one from the middle and the last: each equals pmars by hand
  // and the report that key B shows for the same file.
  for (const std::size_t i :
       {std::size_t{0}, entries.size() / 2, entries.size() - 1}) {
    const HallEntry& entry = entries[i];
    const std::string path = keeper.dir() + "/" + entry.fileName;
    SCOPED_TRACE(entry.fileName);
    EXPECT_EQ(entry.score, scoreByHand(path, benchdir_));
    FakeConsole screen(25, 80);
    screen.pushKey(" ");
    benchmarkFile(ctx_, screen, shell_,
                  battlePathFor(ctx_, nullptr, Simulator::kShell, 0), path);
    // The screen drops the blank that ends the report's last line.
    const std::string shown = screen.screenText() + "\n";
    EXPECT_NE(shown.find("\nAdjusted Score:" + numberText(entry.score) + "\n"),
              std::string::npos)
        << shown;

    EXPECT_EQ(entry.name, "Hall " + entry.key);
    EXPECT_EQ(entry.against, "nanotest (13 warriors), 40 rounds");
    EXPECT_TRUE(std::regex_match(entry.cell, std::regex(R"(0[1-4]_0[1-6])")))
        << entry.cell;
    EXPECT_GT(entry.fights, 0);
    EXPECT_TRUE(std::regex_match(
        entry.found, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")))
        << entry.found;
    const std::string text = slurp(path);
    EXPECT_NE(text.find("\r\n;author anonymous\r\n;hall score "),
              std::string::npos)
        << text;
  }
  // Only the hall's own files stay in its folder after the run.
  for (const auto& file : std::filesystem::directory_iterator(keeper.dir())) {
    const std::string name = file.path().filename().string();
    EXPECT_TRUE(name == ".lock" || name == "progress.csv" ||
                parseHallEntry(name, slurp(file.path().string())))
        << name;
  }
}

// Against a large set the hall screens candidates with a fifth of it, on a
// resident simulator; what enters is still measured whole, as key B does.
TEST_F(HallDuringRealRunsTest,
       AgainstALargeSetHallScoresAreWhatKeyBShowsForIt) {
  const std::string set = dir_.file("large");
  makeLargeBenchSet(set);
  ForkServerProcesses servers;
  HallOptions o = options();
  o.size = 4;
  o.bench = set;
  HallKeeper keeper(ctx_, o, nullptr, clock_, meters(&servers));
  runUntil(keeper, [&](long) { return keeper.measuredCount() >= 30; });

  const std::vector<HallEntry> entries = keeper.store().entries();
  ASSERT_EQ(entries.size(), 4u);
  Settings bench = ctx_.settings;
  bench.benchdir = set;
  for (const HallEntry& entry : entries) {
    SCOPED_TRACE(entry.fileName);
    EXPECT_EQ(entry.against, "large (52 warriors), 40 rounds");
    EXPECT_EQ(entry.score, measureBenchmark(bench, shell_,
                                            keeper.dir() + "/" + entry.fileName,
                                            dir_.file("b.out")));
  }
}

// As a long run's hall against 200 of its 1617 cells: a short run on a
// small soup against the same share of its cells, 3 of 24 drawn at random.
// The run lasts 50 fights a cell, so that no warrior of the first filling is
// left unseen, and its battles are about as long as a measurement, so that
// the hall sees most children as a long run's hall sees most lines of
// winners.
TEST_F(HallDuringRealRunsTest,
       TheHallsBestIsAtLeastAsStrongAsASampleOfTheFinalSoup) {
  ctx_.settings.rounds = 400;
  computeDerivedValues(ctx_);
  HallKeeper keeper(ctx_, options(), nullptr, clock_, meters());
  runUntil(keeper, [&](long fights) { return fights >= 1200; });
  const std::vector<HallEntry> entries = keeper.store().entries();
  ASSERT_FALSE(entries.empty());

  std::vector<CellPos> cells;
  for (int y = 1; y <= 4; ++y) {
    for (int x = 1; x <= 6; ++x) cells.push_back({x, y});
  }
  std::shuffle(cells.begin(), cells.end(),
               std::mt19937(std::random_device{}()));
  cells.resize(3);
  float sampleBest = 0;
  for (const CellPos& cell : cells) {
    const std::optional<float> score =
        measureBenchmark(ctx_.settings, shell_, cellPath(ctx_, cell.x, cell.y),
                         dir_.file("sample.out"));
    ASSERT_TRUE(score.has_value()) << cell.x << "," << cell.y;
    sampleBest = std::max(sampleBest, *score);
  }
  EXPECT_GE(entries.front().score, sampleBest);
}

TEST_F(HallDuringRealRunsTest, ProgressRowsCountUpAndARestartAppends) {
  std::ostringstream lines;
  HallKeeper keeper(ctx_, options(), &lines, clock_, meters());
  const auto rowsAtLeast = [&](std::size_t n) {
    return [&, n](long) { return readProgress(keeper.dir()).size() >= n; };
  };
  runUntil(keeper, rowsAtLeast(2));
  const std::size_t firstRun = readProgress(keeper.dir()).size();
  EXPECT_GE(firstRun, 3u) << "two timed rows and the one at the end";

  // The restart has a seed: a note before its first row names it.
  HallOptions seeded = options();
  seeded.seed = 77;
  HallKeeper restarted(ctx_, seeded, &lines, clock_, meters());
  runUntil(restarted, rowsAtLeast(firstRun + 2));

  std::string csv = slurp(keeper.dir() + "/progress.csv");
  const std::size_t note = csv.find("# seed 77\n");
  ASSERT_NE(note, std::string::npos) << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.begin() + note, '\n'),
            static_cast<long>(firstRun + 1))
      << "after the header and the first run's rows\n"
      << csv;
  EXPECT_EQ(csv.find("# seed", note + 1), std::string::npos) << csv;
  csv.erase(note, std::string("# seed 77\n").size());
  EXPECT_EQ(csv.rfind(std::string(kProgressHeader) + "\n", 0), 0u) << csv;
  EXPECT_EQ(csv.find("time,", 1), std::string::npos) << "one header";
  const std::vector<ProgressRow> rows = readProgress(keeper.dir());
  ASSERT_GE(rows.size(), firstRun + 3);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'),
            static_cast<long>(rows.size() + 1))
      << "every line is a whole row\n"
      << csv;
  // A row is timed: on a busy machine one may come before the next fight
  // (the restarted run's first, say), but the count never goes back and
  // both runs add to it.
  EXPECT_GT(rows[firstRun - 1].fights, rows.front().fights);
  EXPECT_GT(rows.back().fights, rows[firstRun - 1].fights);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(rows[i].fights, rows[i - 1].fights);
    EXPECT_GT(rows[i].elapsed, rows[i - 1].elapsed - 1);
    EXPECT_GE(rows[i].time, rows[i - 1].time);
    ASSERT_TRUE(rows[i].bestScore.has_value());
    EXPECT_GE(*rows[i].bestScore, *rows[i - 1].bestScore);
  }
  for (const ProgressRow& row : rows) {
    EXPECT_GE(row.fightsPerSecond, 0);
    EXPECT_GT(row.species, 0);
    EXPECT_GE(row.meanLength, 1);
    EXPECT_LE(row.meanLength, 5);
    if (row.sampleSize > 0) {
      EXPECT_LE(*row.sampleMean, *row.sampleBest);
      EXPECT_LE(*row.sampleBest, *row.bestScore);
    }
  }

  // One progress line per row, naming the hall's best file.
  const std::regex line(
      // A score below 1 is written without its 0 (".5").
      R"(hall \d\d:\d\d:\d\d  fights \d+  \d+\.\d fights/s  best (\d+(\.\d+)?|\.\d+) )"
      R"(against [^ ]+ \(\d+ warriors\), \d+ rounds  )" +
      keeper.dir() + R"(/\d{4}-[0-9a-f]{12}\.red)");
  std::istringstream said(lines.str());
  std::string one;
  std::size_t count = 0;
  while (std::getline(said, one)) {
    EXPECT_TRUE(std::regex_match(one, line)) << one;
    ++count;
  }
  EXPECT_EQ(count, rows.size());
}

// On a terminal shared with report lines, each ended only by the next, a
// progress line begins with its line end instead, so that it stands on a
// line of its own between two fights.
TEST_F(HallDuringRealRunsTest, ProgressLinesCanBeginWithTheirLineEnd) {
  std::ostringstream lines;
  HallOptions o = options();
  o.lineEndFirst = true;
  HallKeeper keeper(ctx_, o, &lines, clock_, meters());
  runUntil(keeper,
           [&](long) { return readProgress(keeper.dir()).size() >= 1; });
  const std::size_t rows = readProgress(keeper.dir()).size();
  const std::string said = lines.str();
  ASSERT_GE(rows, 2u);
  EXPECT_EQ(said.rfind("\nhall ", 0), 0u) << said;
  EXPECT_FALSE(said.ends_with("\n")) << said;
  std::size_t count = 0;
  for (std::size_t at = said.find("\nhall "); at != std::string::npos;
       at = said.find("\nhall ", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, rows);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'),
            static_cast<long>(rows));
}

// The end of a run ends a measurement under way (here one that would take
// many minutes) at once: the run returns, and nothing half measured enters
// the hall.
TEST_F(HallDuringRealRunsTest, TheEndOfARunCancelsTheMeasurementUnderWay) {
  ctx_.settings.benchrounds = 1000000;
  HallKeeper keeper(ctx_, options(), nullptr, clock_, meters());
  // The keeper writes the warrior it measures into its work file first.
  const std::string work =
      keeper.dir() + "/.work-" + std::to_string(::getpid()) + ".red";
  EXPECT_EQ(runUntil(keeper,
                     [&](long fights) {
                       return fights >= 30 && std::filesystem::exists(work);
                     }),
            RunEnd::kStopFileGone);
  EXPECT_EQ(keeper.measuredCount(), 0);
  EXPECT_TRUE(keeper.store().entries().empty());
  for (const auto& file : std::filesystem::directory_iterator(keeper.dir())) {
    const std::string name = file.path().filename().string();
    EXPECT_TRUE(name == ".lock" || name == "progress.csv") << name;
  }
  EXPECT_EQ(readProgress(keeper.dir()).size(), 1u);
}

TEST_F(HallDuringRealRunsTest,
       AMissingOrEmptyBenchmarkSetTurnsTheHallOffWithOneLine) {
  std::filesystem::create_directory(dir_.file("empty"));
  for (const std::string& benchdir :
       {dir_.file("missing"), dir_.file("empty")}) {
    SCOPED_TRACE(benchdir);
    HallOptions o = options();
    o.bench = benchdir;
    std::ostringstream lines;
    HallKeeper keeper(ctx_, o, &lines, clock_, meters());
    long iterations = 0;
    EXPECT_EQ(runUntil(keeper, [&](long) { return ++iterations > 30; }),
              RunEnd::kStopFileGone);
    EXPECT_EQ(lines.str(), "Hall of fame off: no benchmark warriors match " +
                               benchdir + "/*.red\n");
    EXPECT_FALSE(std::filesystem::exists(keeper.dir()));
    EXPECT_EQ(
        keeper.summary(),
        "Hall of fame off: no benchmark warriors match " + benchdir + "/*.red");
  }
}

TEST_F(HallDuringRealRunsTest,
       AFolderThatCannotBeMadeTurnsTheHallOffWithOneLine) {
  spit(dir_.file("file"), "a regular file");
  HallOptions o = options();
  o.dir = dir_.file("file/hall");
  std::ostringstream lines;
  HallKeeper keeper(ctx_, o, &lines, clock_, meters());
  long iterations = 0;
  EXPECT_EQ(runUntil(keeper, [&](long) { return ++iterations > 30; }),
            RunEnd::kStopFileGone);
  EXPECT_EQ(lines.str(), "Hall of fame off: cannot use the folder " + o.dir +
                             ": Not a directory\n");
  EXPECT_EQ(slurp(dir_.file("file")), "a regular file");
}

// A hall whose folder goes away during a run (here its name comes to name
// a plain file; a write between the two steps finds nothing) says so once; the
// run goes on to its end, and what the hall held is left as it was.
TEST_F(HallDuringRealRunsTest, AHallThatStopsWorkingDuringARunSaysSoOnce) {
  std::ostringstream lines;
  HallKeeper keeper(ctx_, options(), &lines, clock_, meters());
  const std::string moved = dir_.file("hall.moved");
  long brokenAt = 0;
  EXPECT_EQ(runUntil(keeper,
                     [&](long fights) {
                       if (brokenAt == 0 && keeper.measuredCount() >= 2) {
                         std::filesystem::rename(keeper.dir(), moved);
                         spit(keeper.dir(), "a plain file");
                         brokenAt = fights;
                       }
                       return brokenAt > 0 && fights >= brokenAt + 200;
                     }),
            RunEnd::kStopFileGone);
  std::vector<std::string> told;
  std::istringstream said(lines.str());
  for (std::string line; std::getline(said, line);) {
    if (!line.starts_with("hall ")) told.push_back(line);
  }
  ASSERT_EQ(told.size(), 1u) << lines.str();
  const std::regex stopped(
      "Hall of fame stopped: cannot (write|enter a warrior into|append to) " +
      keeper.dir() + "[^:]*: (Not a directory|No such file or directory)");
  EXPECT_TRUE(std::regex_match(told.front(), stopped)) << told.front();
  EXPECT_EQ(keeper.summary(), told.front());
  EXPECT_EQ(slurp(keeper.dir()), "a plain file");
  EXPECT_FALSE(HallStore(moved, 8).entries().empty());
}

}  // namespace
}  // namespace quillora
