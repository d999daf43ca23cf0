#include "hall/hall_keeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/mutex.h"
#include "base/text_file.h"
#include "hall/progress_log.h"
#include "testing/fake_clock.h"
#include "testing/temp_dir.h"
#include "testing/test_warriors.h"

namespace quillora {
namespace {

// A meter that fights nothing: it records what it was asked (the warrior's
// name and the yardstick of its run) and gives every warrior the score set.
class RecordingMeters final : public WarriorMeters {
 public:
  struct Asked {
    std::string warrior;
    std::string against;
  };

  std::unique_ptr<WarriorMeter> meterFor(const ProgramContext&,
                                         const HallYardstick& yardstick,
                                         const std::string&) override {
    return std::make_unique<Meter>(*this, yardstick.against());
  }

  std::vector<Asked> asked() {
    const MutexLock lock(mutex_);
    return asked_;
  }
  void setScore(float score) {
    const MutexLock lock(mutex_);
    score_ = score;
  }

 private:
  class Meter final : public WarriorMeter {
   public:
    Meter(RecordingMeters& meters, std::string against)
        : meters_(meters), against_(std::move(against)) {}
    std::optional<HallMeasurement> measure(const std::string&,
                                           const std::string& warriorName,
                                           std::optional<float>) override {
      const MutexLock lock(meters_.mutex_);
      meters_.asked_.push_back({warriorName, against_});
      return HallMeasurement{meters_.score_, true, 3};
    }
    void cancel() override {}

   private:
    RecordingMeters& meters_;
    const std::string against_;
  };

  Mutex mutex_;
  std::vector<Asked> asked_ GUARDED_BY(mutex_);
  float score_ GUARDED_BY(mutex_) = 120;
};

class HallKeeperTest : public ::testing::Test {
 protected:
  HallKeeperTest() {
    Settings& s = ctx_.settings;
    s.xsize = 3;
    s.ysize = 2;
    s.soupdir = dir_.file("soup");
    s.benchrounds = 10;
    std::filesystem::create_directories(s.soupdir);
    const std::string set = dir_.file("set");
    std::filesystem::create_directories(set);
    for (const char* name : {"a.red", "b.red", "c.red"}) {
      writeTextFile(set + "/" + name, kTinyImp);
    }
    options_.dir = dir_.file("hall");
    options_.bench = set;
    options_.plot = false;
    auto meters = std::make_unique<RecordingMeters>();
    meters_ = meters.get();
    keeper_ = std::make_unique<HallKeeper>(ctx_, options_, &progress_, clock_,
                                           std::move(meters));
  }

  // A child of the run in cell (x, y) with one instruction of its own.
  static BredChild child(int x, int y, const std::string& instruction,
                         long fights) {
    BredChild c;
    c.x = x;
    c.y = y;
    c.text = ";redcode\r\n;name child\r\n;author test\r\n;assert 1\r\n" +
             instruction + "\r\nend  0\r\n";
    c.generation = 1;
    c.fights = fights;
    return c;
  }

  // Returns once the keeper has measured count warriors (known ones
  // included), or fails after some seconds of real time.
  void waitUntilMeasured(long count) {
    for (int i = 0; i < 10000 && keeper_->measuredCount() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(keeper_->measuredCount(), count);
  }

  TempDir dir_;
  ProgramContext ctx_;
  HallOptions options_;
  std::ostringstream progress_;
  FakeClock clock_;
  RecordingMeters* meters_ = nullptr;
  std::unique_ptr<HallKeeper> keeper_;
};

// The options menu's key D changes the benchmark rounds between two runs:
// a warrior measured in the first is measured again against the second's
// yardstick, not taken from what the first one measured.
TEST_F(HallKeeperTest, AWarriorIsMeasuredAgainWhenTheYardstickChanges) {
  const BredChild c = child(1, 1, "mov.i  $    0 , $    1", 1);
  keeper_->runStarted();
  keeper_->childBred(c);
  waitUntilMeasured(1);
  keeper_->runEnded();

  ctx_.settings.benchrounds = 20;
  keeper_->runStarted();
  keeper_->childBred(c);
  waitUntilMeasured(2);
  keeper_->runEnded();

  const std::vector<RecordingMeters::Asked> asked = meters_->asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].against, "set (3 warriors), 10 rounds");
  EXPECT_EQ(asked[1].against, "set (3 warriors), 20 rounds");
  // The second run's row holds the measurement against its own yardstick.
  const std::optional<ProgressRow> row = lastProgressRow(options_.dir);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->sampleSize, 1);
}

// With fixed positions a measurement is known again by its program: the
// same program in another cell costs no battle; without them every
// measurement is fought again.
TEST_F(HallKeeperTest, AKnownProgramIsMeasuredOnlyWithoutFixedPositions) {
  for (const float benchfixed : {1.0f, 0.0f}) {
    SCOPED_TRACE(benchfixed);
    ctx_.settings.benchfixed = benchfixed;
    const long before = keeper_->measuredCount();
    const std::size_t asked = meters_->asked().size();
    keeper_->runStarted();
    keeper_->childBred(child(1, 1, "mov.i  $    0 , $    2", 1));
    waitUntilMeasured(before + 1);
    keeper_->childBred(child(2, 1, "mov.i  $    0 , $    2", 2));
    waitUntilMeasured(before + 2);
    keeper_->runEnded();
    EXPECT_EQ(meters_->asked().size() - asked, benchfixed != 0 ? 1u : 2u);
  }
}

// The run's final row counts time on the clock the keeper was handed: its
// seconds and its rate are the fake clock's, and its line names the best.
TEST_F(HallKeeperTest, TheFinalRowIsTimedByTheClockItWasHanded) {
  meters_->setScore(150);
  keeper_->runStarted();
  keeper_->childBred(child(1, 1, "mov.i  $    0 , $    3", 40));
  waitUntilMeasured(1);
  clock_.advance(20);
  keeper_->runEnded();

  const std::optional<ProgressRow> row = lastProgressRow(options_.dir);
  ASSERT_TRUE(row);
  EXPECT_DOUBLE_EQ(row->elapsed, 20);
  EXPECT_EQ(row->fights, 40);
  EXPECT_DOUBLE_EQ(row->fightsPerSecond, 2);
  EXPECT_EQ(row->bestScore, 150);
  EXPECT_EQ(row->sampleSize, 1);
  const std::string said = progress_.str();
  const std::size_t best =
      said.find("  fights 40  2.0 fights/s  best 150 against ");
  ASSERT_NE(best, std::string::npos) << said;
  EXPECT_NE(said.find("  " + options_.dir + "/", best), std::string::npos)
      << said;
}

}  // namespace
}  // namespace quillora
