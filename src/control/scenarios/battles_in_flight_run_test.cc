// The run loop with several battles in flight, driven by a battle set that
// finishes them in an order each test chooses: no two iterations ever own
// one cell, so each iteration meets its cells as it left them at its start,
// and every way of stopping ends cleanly with battles still in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "base/text_file.h"
#include "control/evolution_run.h"
#include "platform/interrupts.h"
#include "platform/mersenne_random.h"
#include "soup/cell_naming.h"
#include "testing/fake_battle_set.h"
#include "testing/fake_console.h"
#include "testing/headless_run_settings.h"
#include "testing/program_output.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using Battle = FakeBattleSet::Battle;

enum class Order { kFirstStarted, kLastStarted, kRandom };

class ParallelRunTest : public ::testing::Test {
 protected:
  void configure(int xsize, int ysize) {
    Settings& s = ctx_.settings;
    placeHeadlessRun(s, dir_, static_cast<float>(xsize),
                     static_cast<float>(ysize));
    s.attraction = 1;
    s.crossmode = 4;
    s.maxpmlen = s.maxlen;
    computeDerivedValues(ctx_);
  }

  void TearDown() override { clearInterrupts(); }

  // A new console and battle set for the next case of a table.
  void fresh() {
    console_ = std::make_unique<FakeConsole>(25, 80);
    battles_ = std::make_unique<FakeBattleSet>();
  }

  // An empty folder with an xsize x ysize soup for the next case of a table.
  void startCase(int xsize, int ysize) {
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    configure(xsize, ysize);
    fresh();
  }

  CellPos cellOf(const std::string& path) const {
    const TagPair tag = parseCellTag(ctx_, fs::path(path).filename().string());
    return {tag.second, tag.first};
  }

  // The cells an iteration may read or write: both fighters and their
  // neighbours.
  std::vector<CellPos> regionOf(const Battle& battle) const {
    std::vector<CellPos> cells;
    for (const CellPos centre : {cellOf(battle.first), cellOf(battle.second)}) {
      cells.push_back(centre);
      for (int d = 0; d < 8; ++d) {
        cells.push_back(neighbourOf(centre.x, centre.y, d));
      }
    }
    return cells;
  }

  std::map<std::pair<int, int>, std::string> textsOf(
      const std::vector<CellPos>& cells) const {
    std::map<std::pair<int, int>, std::string> texts;
    for (const CellPos c : cells) {
      std::string text = "<none>";
      readTextFile(cellPath(ctx_, c.x, c.y), text);
      texts[{c.x, c.y}] = text;
    }
    return texts;
  }

  // Checks at every start that the new battle's cells are no cell of a
  // battle in flight, and at every finish that the finishing battle's cells
  // hold what they held at its start. act runs before each finish, with the
  // number of battles finished so far; it may return -1 for an interrupt.
  void watch(Order order, std::function<int(int, int)> act = {}) {
    battles_->setStartHook(
        [this](const Battle& battle, const std::vector<Battle>& inFlight) {
          const std::vector<CellPos> mine = regionOf(battle);
          for (const Battle& other : inFlight) {
            for (const CellPos c : regionOf(other)) {
              for (const CellPos m : mine) {
                ASSERT_FALSE(c == m)
                    << "battle " << battle.number << " owns " << m.x << ","
                    << m.y << " of battle " << other.number;
              }
            }
          }
          seen_[battle.number] = textsOf(mine);
        });
    battles_->setChooser(
        [this, order, act](const std::vector<Battle>& flights) {
          int chosen = 0;
          if (order == Order::kLastStarted) {
            chosen = static_cast<int>(flights.size()) - 1;
          } else if (order == Order::kRandom) {
            chosen = static_cast<int>(order_() % flights.size());
          }
          if (act) {
            const int acted = act(battles_->finished(), chosen);
            if (acted < 0) return acted;
          }
          const Battle& battle = flights[static_cast<std::size_t>(chosen)];
          EXPECT_EQ(textsOf(regionOf(battle)), seen_[battle.number])
              << "battle " << battle.number << " met changed cells";
          return chosen;
        });
    battles_->setScorer([this](const Battle& battle) {
      return std::optional<BattleScores>(
          BattleScores{static_cast<float>(battle.number * 37 % 250),
                       static_cast<float>(battle.number * 53 % 250)});
    });
  }

  RunOutcome run(int jobs, RunObserver* observer = nullptr) {
    RunOptions options;
    options.jobs = jobs;
    options.observer = observer;
    return evolutionRun(ctx_, *console_, random_, *battles_, options);
  }

  // The report lines printed, each of which must be whole.
  int reportLines() const {
    int count = 0;
    LineCursor lines(console_->transcript());
    std::string_view line;
    while (lines.next(line)) {
      if (line.empty()) continue;
      ++count;
      EXPECT_TRUE(parseReportLine(line)) << "[" << line << "]";
    }
    return count;
  }

  // Every cell file is whole, and nothing but cells is left behind.
  void expectCleanSoup(bool stopFileGone = true) {
    for (const auto& entry : fs::directory_iterator(ctx_.settings.soupdir)) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(warriorLayoutProblem(name, slurp(entry.path().string()),
                                     static_cast<int>(ctx_.settings.maxlen)),
                "")
          << name;
    }
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (name == "soup") continue;
      EXPECT_TRUE(!stopFileGone && name == "DeleteMe") << "left: " << name;
    }
  }

  TempDir dir_;
  Context ctx_;
  std::unique_ptr<FakeConsole> console_ = std::make_unique<FakeConsole>(25, 80);
  RecordingShell shell_;
  MersenneRandom random_{5};
  std::mt19937 order_{17};
  std::unique_ptr<FakeBattleSet> battles_ = std::make_unique<FakeBattleSet>();
  std::map<int, std::map<std::pair<int, int>, std::string>> seen_;
};

TEST_F(ParallelRunTest, NoTwoIterationsEverOwnOneCell) {
  struct Case {
    int xsize, ysize, jobs;
    Order order;
    int leastInFlight;  // the most in flight at once reaches at least this
    // ... and on average at least this many, as a draw that waits for its
    // cells holds back none drawn after it (one at a time gave 1.5, 1.5,
    // 2.2 and 7.6 in the first four cases).
    double leastMeanInFlight;
  };
  const Case cases[] = {
      {8, 6, 4, Order::kFirstStarted, 2, 2.0},
      {8, 6, 4, Order::kLastStarted, 2, 1.7},
      {12, 8, 8, Order::kRandom, 3, 3.3},
      {77, 21, 14, Order::kRandom, 12, 12.5},
      {4, 3, 2, Order::kRandom, 1, 1.0},
      {3, 3, 14, Order::kRandom, 1, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.xsize) + " x " + std::to_string(c.ysize) +
                 " -j " + std::to_string(c.jobs));
    startCase(c.xsize, c.ysize);
    seen_.clear();
    watch(c.order, [this](int finished, int chosen) {
      if (finished == 300) fs::remove(ctx_.settings.deletefile);
      return chosen;
    });
    EXPECT_EQ(run(c.jobs).end, RunEnd::kStopFileGone);
    // The battles in flight when the stop file went were fought to the end.
    EXPECT_EQ(battles_->aborted(), 0);
    EXPECT_EQ(battles_->finished(), battles_->started());
    EXPECT_GE(battles_->finished(), 300);
    EXPECT_LE(battles_->mostInFlight(), c.jobs);
    EXPECT_GE(battles_->mostInFlight(), c.leastInFlight);
    EXPECT_GE(battles_->meanInFlight(), c.leastMeanInFlight);
    if (c.xsize == 3) {
      EXPECT_EQ(battles_->mostInFlight(), 1);
    }
    EXPECT_EQ(reportLines(), battles_->finished());
    expectCleanSoup();
  }
}

// A battle that never finishes (a simulator stopped, say) holds none of the
// others back: they keep fighting in the other slots at their rate, and the
// loop never waits for the stuck one alone while the run goes on.
TEST_F(ParallelRunTest, OneStuckBattleHoldsTheOthersNotBack) {
  struct Case {
    int xsize, ysize, jobs;
    // The battles in flight on average, the stuck one included, reach at
    // least this: every slot stays busy on the large soup.
    double leastMeanInFlight;
  };
  const Case cases[] = {
      {77, 21, 2, 1.99},
      {77, 21, 4, 3.95},
      {77, 21, 14, 13.5},
      {8, 6, 4, 2.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.xsize) + " x " + std::to_string(c.ysize) +
                 " -j " + std::to_string(c.jobs));
    startCase(c.xsize, c.ysize);
    int alone = 0;  // finishes waited for with only the stuck battle left
    battles_->setChooser([&](const std::vector<Battle>& flights) {
      if (battles_->finished() == 2000) fs::remove(ctx_.settings.deletefile);
      std::vector<int> others;
      for (std::size_t i = 0; i < flights.size(); ++i) {
        if (flights[i].number != 1) others.push_back(static_cast<int>(i));
      }
      if (!others.empty()) {
        return others[order_() % others.size()];
      }
      // Its time limit ends it; before the stop file went, the loop waited.
      if (battles_->finished() < 2000) ++alone;
      return 0;
    });
    EXPECT_EQ(run(c.jobs).end, RunEnd::kStopFileGone);
    EXPECT_EQ(alone, 0);
    EXPECT_GE(battles_->finished(), 2000);
    EXPECT_GE(battles_->meanInFlight(), c.leastMeanInFlight)
        << battles_->meanInFlight();
    EXPECT_EQ(reportLines(), battles_->finished());
    expectCleanSoup();
  }
}

TEST_F(ParallelRunTest, EveryWayOfStoppingEndsCleanlyWithBattlesInFlight) {
  struct Case {
    const char* what;
    // Acts once 40 battles have finished and at least three are in flight;
    // returns the chooser's answer.
    std::function<int(int chosen)> act;
    RunEnd end;
    bool drained;  // the battles in flight were fought to their end
    bool failure;  // the outcome tells of a battle without a score
  };
  const Case cases[] = {
      {"the stop file deleted",
       [this](int chosen) {
         fs::remove(ctx_.settings.deletefile);
         return chosen;
       },
       RunEnd::kStopFileGone, true, false},
      {"Esc",
       [this](int chosen) {
         console_->pushKeys("\x1b");
         return chosen;
       },
       RunEnd::kHalted, false, false},
      {"ctrl-c while the battles run",
       [](int) {
         simulateInterrupt();
         return -1;
       },
       RunEnd::kHalted, false, false},
      {"SIGTERM while the battles run",
       [](int) {
         simulateTerminationRequest();
         return -1;
       },
       RunEnd::kHalted, false, false},
      {"a battle without a score",
       [this](int chosen) {
         battles_->setScorer(
             [](const Battle&) { return std::optional<BattleScores>(); });
         return chosen;
       },
       RunEnd::kHalted, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startCase(20, 10);
    seen_.clear();
    int startedWhenActed = -1;
    int inFlightWhenActed = 0;
    watch(Order::kRandom, [&](int finished, int chosen) {
      if (startedWhenActed >= 0 || finished < 40 || battles_->inFlight() < 3) {
        return chosen;
      }
      startedWhenActed = battles_->started();
      inFlightWhenActed = battles_->inFlight();
      return c.act(chosen);
    });
    const RunOutcome outcome = run(6);
    clearInterrupts();
    clearTerminationRequest();
    EXPECT_EQ(outcome.end, c.end);
    ASSERT_GE(startedWhenActed, 0);
    EXPECT_EQ(battles_->started(), startedWhenActed)
        << "a battle started after";
    if (c.drained) {
      EXPECT_EQ(battles_->aborted(), 0);
      EXPECT_EQ(battles_->finished(), battles_->started());
    } else {
      // The battle being finished, if any, is the only one not killed.
      EXPECT_GE(battles_->aborted(), inFlightWhenActed - 1);
      EXPECT_EQ(battles_->inFlight(), 0);
    }
    EXPECT_EQ(outcome.failure.has_value(), c.failure);
    if (outcome.failure) {
      EXPECT_EQ(outcome.failure->commandLine.rfind("fake ", 0), 0u);
      EXPECT_EQ(outcome.failure->output, "no scores here\n");
    }
    reportLines();
    expectCleanSoup();
  }
}

TEST_F(ParallelRunTest, AnErrorStopKillsTheBattlesInFlight) {
  configure(20, 10);
  int inFlightWhenActed = 0;
  watch(Order::kRandom, [&](int finished, int chosen) {
    if (inFlightWhenActed == 0 && finished >= 40 && battles_->inFlight() >= 3) {
      inFlightWhenActed = battles_->inFlight();
      // The working file of the run's one writer becomes a directory, once
      // the writer has landed what it had (this runs on the loop's thread,
      // which gives it nothing new meanwhile).
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      fs::remove(ctx_.settings.soupdir + "/writer1.tmp");
      fs::create_directory(ctx_.settings.soupdir + "/writer1.tmp");
    }
    return chosen;
  });
  // The failed write is written behind the iteration that made it, on the
  // writer's thread; a later step of the run meets the failure.
  EXPECT_THROW(run(6), FileError);
  EXPECT_GE(battles_->aborted(), 1);
  EXPECT_EQ(battles_->inFlight(), 0);
}

// Migrants from elsewhere never land in a cell that an iteration in flight
// owns: the check of every finish would see its cells changed.
class MigrantSource final : public RunObserver {
 public:
  MigrantSource(const ProgramContext& ctx, int stopAfter)
      : ctx_(ctx), stopAfter_(stopAfter) {}

  bool stopRequested() override { return children_ >= stopAfter_; }
  void childBred(const BredChild& child) override {
    ++children_;
    lastChild_ = child.text;
  }
  std::optional<std::string> takeMigrant() override {
    if (lastChild_.empty()) return std::nullopt;
    ++migrants_;
    return lastChild_;
  }

  int migrants() const { return migrants_; }

 private:
  const ProgramContext& ctx_;
  int stopAfter_;
  int children_ = 0;
  int migrants_ = 0;
  std::string lastChild_;
};

TEST_F(ParallelRunTest, MigrantsLandOnlyInCellsNoIterationOwns) {
  for (const auto& [xsize, ysize] : {std::pair{12, 8}, std::pair{3, 3}}) {
    SCOPED_TRACE(xsize);
    startCase(xsize, ysize);
    seen_.clear();
    watch(Order::kRandom);
    MigrantSource source(ctx_, 200);
    EXPECT_EQ(run(8, &source).end, RunEnd::kStopFileGone);
    EXPECT_GT(source.migrants(), 150);
    EXPECT_EQ(battles_->finished(), battles_->started());
  }
}

// Records the text of every child as it is bred.
class ChildTexts final : public RunObserver {
 public:
  void childBred(const BredChild& child) override {
    texts[child.path] = child.text;
  }
  std::map<std::string, std::string> texts;
};

// Battles that take their warriors from the run's cells (as the built-in
// simulator does) meet each fighter as it is at their start: the newest
// child bred into its cell, whether or not its file has been written yet,
// and a warrior written into a cell by hand during the run as written. The
// files hold the last children once the run has ended. Without win records,
// so that every replacement is a child.
TEST_F(ParallelRunTest, BattlesThatReadTheRunsCellsMeetTheNewestTexts) {
  for (const int jobs : {1, 6}) {
    SCOPED_TRACE(jobs);
    startCase(8, 6);
    ctx_.settings.attraction = 0;
    battles_->setReadsWarriors(true);
    ChildTexts children;
    std::map<std::string, std::string>& newest = children.texts;
    std::string byHand;
    int checked = 0;
    battles_->setStartHook(
        [&](const Battle& battle, const std::vector<Battle>&) {
          for (const auto& [path, text] :
               {std::pair{battle.first, battle.firstText},
                std::pair{battle.second, battle.secondText}}) {
            // A cell no child reached yet holds what was written at once.
            const auto bred = newest.find(path);
            EXPECT_EQ(text, bred != newest.end() ? bred->second : slurp(path))
                << "battle " << battle.number << ", " << path;
            ++checked;
          }
        });
    battles_->setChooser([&](const std::vector<Battle>& flights) {
      const int finished = battles_->finished();
      if (finished == 100) {
        // A cell no child has reached, given another cell's warrior of
        // another length (so that its stamp differs at any timestamp
        // granularity).
        std::vector<std::string> unbred;
        for (const auto& entry :
             fs::directory_iterator(ctx_.settings.soupdir)) {
          const std::string path = entry.path().string();
          if (path.ends_with(".red") && newest.count(path) == 0) {
            unbred.push_back(path);
          }
        }
        for (std::size_t i = 1; i < unbred.size() && byHand.empty(); ++i) {
          const std::string text = slurp(unbred[i]);
          if (text.size() == slurp(unbred[0]).size()) continue;
          byHand = text;
          spit(unbred[0], byHand);
          newest[unbred[0]] = byHand;
        }
      }
      if (finished == 400) fs::remove(ctx_.settings.deletefile);
      return static_cast<int>(order_() % flights.size());
    });
    EXPECT_EQ(run(jobs, &children).end, RunEnd::kStopFileGone);
    EXPECT_GT(checked, 800);
    ASSERT_FALSE(byHand.empty());
    for (const auto& [path, text] : newest)
      EXPECT_EQ(slurp(path), text) << path;
    expectCleanSoup();
  }
}

}  // namespace
}  // namespace quillora
