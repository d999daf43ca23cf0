/*
 * Drives the observer of one island through the calls a run makes, with a fake link, clock and
 * console in place of the real ones, and compares the messages sent and the lines printed word for
 * word. A test starts the run, reports fights through childBred, puts messages into the link and
 * moves the clock. It then calls stopRequested, which makes the observer look at its messages and
 * at the time, or leave, which ends the island's part.
 */
#include "control/island_observer.h"

#include <string>
#include <vector>

#include "control/island_migrant.h"
#include "gtest/gtest.h"
#include "hall/hall_store.h"
#include "testing/fake_clock.h"
#include "testing/fake_console.h"
#include "testing/fake_message_passing.h"
#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// One island of a one-cell soup, whose warrior is every sample's strongest.
class IslandObserverTest : public ::testing::Test {
 protected:
  // dir_ is declared before ctx_, so the folder exists when the soup's context is built from its
  // path. The record of 2 wins at score 100 returns in the expected figures as strength 200, 2 x
  // 100.
  IslandObserverTest() : ctx_{soupContext(dir_.path(), 1, 1), MenuState{}} {
    WarriorContent w;
    w.lines = {"mov.i  $    0 , $    1"};
    w.trailer = {";wins 2", ";score 100"};
    warrior_ = warriorText(ctx_, "01_01.red", w);
    spit(cellPath(ctx_, 1, 1), warrior_);
  }

  // The observer keeps references to the link and to the fixture's context, clock and console, so
  // a test declares its link before the observer and lets it live longer.
  IslandObserver observer(FakeMessagePassing& link,
                          const IslandOptions& options) {
    return IslandObserver(ctx_, link, clock_, random_, report_, options);
  }

  // The count is the run's total so far, not an increase: a test that reports 100 and later 700
  // has an island with 700 fights.
  static BredChild fight(long fights) {
    BredChild child;
    child.fights = fights;
    return child;
  }

  TempDir dir_;
  Context ctx_;
  std::string warrior_;
  FakeClock clock_;
  ScriptedRandom random_;
  FakeConsole report_;
};

TEST_F(IslandObserverTest,
       EverySoManyFightsACopyOfTheStrongestGoesOnAlongTheRing) {
  struct Case {
    int rank;
    int size;
    long migrateEvery;
    long fights;
    int to;
    std::vector<long> sentAt;
  };
  // With a migrant every 5 fights, 12 fights send two, at 5 and 10, and the last two fights send
  // none. The receiver is the next rank, so rank 3 of 4 sends to 0. An interval of 0 stands for
  // the default one.
  const Case cases[] = {
      {1, 4, 5, 12, 2, {5, 10}},
      {3, 4, 5, 10, 0, {5, 10}},  // the ring closes
      {0, 2, 0, kDefaultMigrateEvery, 1, {kDefaultMigrateEvery}},
      {0, 1, 5, 10, 0, {}},  // an island alone keeps its warriors
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + " of " +
                 std::to_string(c.size));
    FakeMessagePassing link(c.rank, c.size);
    IslandOptions options;
    options.migrateEvery = c.migrateEvery;
    IslandObserver island = observer(link, options);
    island.runStarted();
    // Fights are reported singly, so the total meets each multiple of the interval exactly.
    for (long f = 1; f <= c.fights; ++f) island.childBred(fight(f));
    const std::vector<SentMessage> sent = link.sentOf(MessageKind::kWarrior);
    // Stops the test on a wrong count, since the loop below indexes sentAt by the messages sent.
    ASSERT_EQ(sent.size(), c.sentAt.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].to, c.to);
      // The text is built from the sender's rank and the fight count at sending, so a migrant sent
      // at the wrong fight fails here too.
      EXPECT_EQ(sent[i].body, migrantText(warrior_, c.rank, c.sentAt[i]));
    }
  }
}

TEST_F(IslandObserverTest, ArrivedWarriorsAreHandedToTheRunOneAtATimeInOrder) {
  FakeMessagePassing link(1, 3);
  IslandObserver island = observer(link, {});
  island.runStarted();
  link.deliver(0, MessageKind::kWarrior, "first");
  link.deliver(2, MessageKind::kWarrior, "second");
  EXPECT_EQ(island.takeMigrant(), std::nullopt);  // not looked for yet
  // This call takes the waiting messages from the link into the queue that takeMigrant empties
  // from the front. Warriors arriving are no reason to stop.
  EXPECT_FALSE(island.stopRequested());
  EXPECT_EQ(island.takeMigrant(), "first");
  EXPECT_EQ(island.takeMigrant(), "second");
  EXPECT_EQ(island.takeMigrant(), std::nullopt);
}

TEST_F(IslandObserverTest,
       StopsWhenAnyOtherIslandHasEndedOrTheWorkingStopFileIsGone) {
  const std::string stopFile = dir_.file("DeleteMe");
  struct Case {
    const char* what;
    int rank;
    bool stopFileThere;
    bool otherEnded;
    bool stops;
  };
  const Case cases[] = {
      {"running", 0, true, false, false},
      {"another island ended", 0, true, true, true},
      {"another island ended, rank 2", 2, true, true, true},
      {"stop file gone, rank 0", 0, false, false, true},
      {"only rank 0 watches the stop file", 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, so each sets the file's state itself and doesn't depend on the
    // case before.
    if (c.stopFileThere) {
      spit(stopFile, "Delete this file to stop Quillora\r\n");
    } else {
      std::remove(stopFile.c_str());
    }
    FakeMessagePassing link(c.rank, 3);
    IslandOptions options;
    // Other ranks keep an empty path, which is why the missing file in the last case doesn't stop
    // rank 2.
    if (c.rank == 0) options.workingStopFile = stopFile;
    IslandObserver island = observer(link, options);
    island.runStarted();
    if (c.otherEnded) link.deliver(1, MessageKind::kStop);
    EXPECT_EQ(island.stopRequested(), c.stops);
  }
}

TEST_F(IslandObserverTest, RankZeroPrintsTheArchipelagoOnceAMinute) {
  FakeMessagePassing link(0, 3);
  IslandObserver island = observer(link, {});
  // The first rate counts from this moment: 100 + 250 + 300 = 650 fights in 60 seconds give 10.8.
  // The time of day then falls from 86399 to 30, which must count as 31 seconds and not as a
  // negative time.
  clock_.set(86370);  // half a minute before midnight
  island.runStarted();
  island.childBred(fight(100));
  // The fields are fights, strength, wins, score and the warrior's file, which is the rest of the
  // text and may hold a space. Strength 750 beats this island's own 200, so the line names this
  // warrior.
  link.deliver(1, MessageKind::kStats, "250 750 5 150 island-1/soup/01 02.red");
  // Strength -1 says that no warrior was sampled: the 300 fights count, but the island can't give
  // the best. The unreadable message after it leaves these figures in place.
  link.deliver(2, MessageKind::kStats, "300 -1 0 0 ");
  link.deliver(2, MessageKind::kStats, "not figures");  // ignored
  clock_.set(86399);
  EXPECT_FALSE(island.stopRequested());
  EXPECT_EQ(report_.transcript(), "");
  clock_.set(30);  // a minute later, past midnight
  EXPECT_FALSE(island.stopRequested());
  EXPECT_EQ(report_.transcript(),
            "Archipelago: 3 islands, 650 fights, 10.8 fights/s, best in the "
            "soups 5 wins at score 150 against its neighbours in "
            "island-1/soup/01 02.red\n");
  EXPECT_EQ(island.archipelagoFights(), 650);

  // The rate is that of the last minute; rank 0's own strongest is best
  // once the others' are weaker.
  island.childBred(fight(700));
  // The new figures replace the island's earlier ones. The total is 700 + 1450 + 300 = 2450, and
  // the 1800 fights since the last line, over 60 seconds, give 30.0.
  link.deliver(1, MessageKind::kStats, "1450 0 0 0 island-1/soup/01_01.red");
  clock_.set(90);
  EXPECT_FALSE(island.stopRequested());
  // The transcript keeps growing, so the first line is cut off before comparing.
  EXPECT_EQ(report_.transcript().substr(report_.transcript().find('\n') + 1),
            "Archipelago: 3 islands, 2450 fights, 30.0 fights/s, best in the "
            "soups 2 wins at score 100 against its neighbours in " +
                cellPath(ctx_, 1, 1) + "\n");
}

TEST_F(IslandObserverTest,
       OtherRanksSendTheirFiguresToRankZeroAndPrintNothing) {
  FakeMessagePassing link(2, 3);
  IslandOptions options;
  options.statsSeconds = 10;
  IslandObserver island = observer(link, options);
  island.runStarted();
  island.childBred(fight(42));
  clock_.advance(9);
  island.stopRequested();
  EXPECT_TRUE(link.sentOf(MessageKind::kStats).empty());
  // Now 70 seconds have passed, seven times the interval, yet one message is due, as the figures
  // are totals. It is also past the minute after which rank 0 would print.
  clock_.advance(61);
  island.stopRequested();
  const std::vector<SentMessage> stats = link.sentOf(MessageKind::kStats);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].to, 0);
  EXPECT_EQ(stats[0].body, "42 200 2 100 " + cellPath(ctx_, 1, 1));
  EXPECT_EQ(report_.transcript(), "");
}

TEST_F(IslandObserverTest, LeavingSaysSoToEveryIslandAfterTheLastFigures) {
  FakeMessagePassing link(1, 3);
  IslandObserver island = observer(link, {});
  island.runStarted();
  island.childBred(fight(9));
  // Both stops are delivered beforehand because leave waits for one from each other island. The
  // warrior lies between them and must be dropped on the way.
  link.deliver(0, MessageKind::kStop);
  link.deliver(2, MessageKind::kWarrior, "too late");
  link.deliver(2, MessageKind::kStop);
  island.leave();
  const std::vector<SentMessage>& sent = link.sent();
  ASSERT_EQ(sent.size(), 3u);
  // The figures go first, so that rank 0 has them before it hears that this island has ended.
  EXPECT_EQ(sent[0].kind, MessageKind::kStats);
  EXPECT_EQ(sent[0].body.substr(0, 2), "9 ");
  EXPECT_EQ(sent[1].kind, MessageKind::kStop);
  EXPECT_EQ(sent[1].to, 0);
  EXPECT_EQ(sent[2].kind, MessageKind::kStop);
  EXPECT_EQ(sent[2].to, 2);
  EXPECT_TRUE(link.inboxEmpty());
}

TEST_F(IslandObserverTest, RankZeroEndsWithALastArchipelagoLine) {
  FakeMessagePassing link(0, 2);
  IslandObserver island = observer(link, {});
  island.runStarted();
  island.childBred(fight(50));
  link.deliver(1, MessageKind::kStats, "70 -1 0 0 ");
  link.deliver(1, MessageKind::kStop);
  // Only 4 seconds have passed, so the line comes from leave and not from the minute. Its rate is
  // taken over the shorter time: (50 + 70) / 4 = 30.0.
  clock_.advance(4);
  island.leave();
  EXPECT_EQ(report_.transcript(),
            "Archipelago: 2 islands, 120 fights, 30.0 fights/s, best in the "
            "soups 2 wins at score 100 against its neighbours in " +
                cellPath(ctx_, 1, 1) + "\n");
  EXPECT_EQ(link.sentOf(MessageKind::kStop).size(), 1u);
}

// With a hall, the line gives the hall's best as a single run's hall line
// does, named by the set and rounds it was measured against.
TEST_F(IslandObserverTest, WithAHallTheLineGivesTheHallsBest) {
  const std::string hallDir = dir_.file("hall");
  HallStore store(hallDir, 20);
  ASSERT_TRUE(store.prepare());
  HallCandidate c;
  c.text = ";redcode\r\n;name Hall 0123456789ab\r\nmov 0, 1\r\nend 0\r\n";
  c.key = "0123456789ab";
  c.score = 186.4f;
  // The line shortens this to the set's name and the rounds, without the count of warriors.
  c.against = "nanozoo (163 warriors), 250 rounds";
  ASSERT_EQ(store.enter(c), HallStore::Outcome::kEntered);
  FakeMessagePassing link(0, 2);
  IslandOptions options;
  options.hallDir = hallDir;
  IslandObserver island = observer(link, options);
  island.runStarted();
  island.childBred(fight(50));
  link.deliver(1, MessageKind::kStats, "70 -1 0 0 ");
  link.deliver(1, MessageKind::kStop);
  clock_.advance(4);
  island.leave();
  // The soup's own warrior, with 2 wins at score 100, gives way to the hall's entry.
  EXPECT_EQ(report_.transcript(),
            "Archipelago: 2 islands, 120 fights, 30.0 fights/s, best 186.4 "
            "(nanozoo, 250 rounds) " +
                hallDir + "/" + store.entries().front().fileName + "\n");
}

}  // namespace
}  // namespace quillora
