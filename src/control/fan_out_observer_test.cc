/*
 * Checks FanOutObserver with observers that write their calls into one shared log, so that the
 * order across observers is compared as well as the calls themselves. The tests steer the answers
 * through the public fields of LoggingObserver.
 */
#include "control/fan_out_observer.h"

#include <optional>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace quillora {
namespace {

// Records every call into a shared log under its name.
class LoggingObserver final : public RunObserver {
 public:
  LoggingObserver(std::string name, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {}

  void runStarted() override { log_.push_back(name_ + " started"); }
  void childBred(const BredChild& child) override {
    log_.push_back(name_ + " child " + std::to_string(child.fights));
  }
  void tick() override { log_.push_back(name_ + " tick"); }
  bool stopRequested() override {
    log_.push_back(name_ + " stop?");
    return stop;
  }
  std::optional<std::string> takeMigrant() override {
    log_.push_back(name_ + " migrant?");
    std::optional<std::string> m = migrant;
    // Taking empties the slot, so one migrant is handed out once and the next call finds nothing.
    migrant.reset();
    return m;
  }
  void runEnded() override { log_.push_back(name_ + " ended"); }
  bool mayStartFight(long fightsStarted) override {
    log_.push_back(name_ + " start " + std::to_string(fightsStarted) + "?");
    return fightsStarted < startLimit;
  }

  bool stop = false;
  long startLimit = 100;
  std::optional<std::string> migrant;

 private:
  std::string name_;
  // A reference, so the log must be declared before the observers that write to it.
  std::vector<std::string>& log_;
};

TEST(FanOutObserverTest, TellsEachInTurnAndAsksEveryOneToStop) {
  std::vector<std::string> log;
  LoggingObserver hall("hall", log);
  LoggingObserver island("island", log);
  // The null in the middle must be dropped on construction, or runStarted would call through it.
  FanOutObserver both{&hall, nullptr, &island};
  // The first in order says yes, so "island stop?" in the log shows that the second is still
  // asked.
  hall.stop = true;

  both.runStarted();
  BredChild child;
  child.fights = 7;
  both.childBred(child);
  both.tick();
  EXPECT_TRUE(both.stopRequested());
  both.runEnded();
  EXPECT_EQ(log, (std::vector<std::string>{
                     "hall started", "island started", "hall child 7",
                     "island child 7", "hall tick", "island tick", "hall stop?",
                     "island stop?", "hall ended", "island ended"}));
  // Now the yes comes from the last one alone, then from nobody.
  island.stop = true;
  hall.stop = false;
  EXPECT_TRUE(both.stopRequested());
  island.stop = false;
  EXPECT_FALSE(both.stopRequested());
}

TEST(FanOutObserverTest, AMigrantFromTheFirstThatHasOneTheOthersKeepTheirs) {
  std::vector<std::string> log;
  LoggingObserver first("first", log);
  LoggingObserver second("second", log);
  FanOutObserver both{&first, &second};
  EXPECT_EQ(both.takeMigrant(), std::nullopt);
  second.migrant.emplace(1, 'B');
  first.migrant.emplace(1, 'A');
  // The first observer answers, so the second is not asked and still holds "B" for the next call.
  EXPECT_EQ(both.takeMigrant(), "A");
  EXPECT_EQ(both.takeMigrant(), "B");
  EXPECT_EQ(both.takeMigrant(), std::nullopt);
}

TEST(FanOutObserverTest, AFightStartsOnlyWhileEveryOneAllowsIt) {
  std::vector<std::string> log;
  LoggingObserver hall("hall", log);
  LoggingObserver limit("limit", log);
  FanOutObserver both{&hall, &limit};
  // 2 is below 3 and passes; 3 is not and is refused, though the hall's default limit of 100
  // allows both.
  limit.startLimit = 3;
  EXPECT_TRUE(both.mayStartFight(2));
  EXPECT_FALSE(both.mayStartFight(3));
  // The hall now refuses 2 itself, so the log ends with its question and has no third one to the
  // limit.
  hall.startLimit = 1;
  EXPECT_FALSE(both.mayStartFight(2));
  EXPECT_EQ(log, (std::vector<std::string>{"hall start 2?", "limit start 2?",
                                           "hall start 3?", "limit start 3?",
                                           "hall start 2?"}));
}

}  // namespace
}  // namespace quillora
