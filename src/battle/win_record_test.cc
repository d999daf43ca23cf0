#include "battle/win_record.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/errors.h"
#include "base/number_text.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

TEST(ReadRunScoresTest, ReadsTheNumberAfterTheFirstScoresMarker) {
  struct Case {
    const char* line1;
    const char* line2;
    bool found;
    float first, second;
  };
  const Case cases[] = {
      {"03_05.red by anonymous scores 105", "03_06.red by anonymous scores 45",
       true, 105, 45},
      {"a by b scores   151.5 points", "c by d scores 0", true, 151.5f, 0},
      {"a by b scores x", "c by d scores ", true, 0, 0},
      {"scores 7 by me scores 100", "c by d scores 3", true, 7, 3},
      {"a by b scores 10", "c by d scored 3", false, 0, 0},
      {"a by b Scores 10", "c by d scores 3", false, 0, 0},
      {"a by b scores10", "c by d scores 3", false, 0, 0},
      {"", "c by d scores 3", false, 0, 0},
      {"a by b scores 10", "", false, 0, 0},
      // Scores the 100 rounds cannot give: below 0, above 3 a round, not a
      // number.
      {"a by b scores 300", "c by d scores 0", true, 300, 0},
      {"a by b scores 300.5", "c by d scores 0", false, 0, 0},
      {"a by b scores 5", "c by d scores -50", false, 0, 0},
      {"a by b scores 5", "c by d scores -0.01", false, 0, 0},
      {"a by b scores 1e40", "c by d scores 3", false, 0, 0},
      {"a by b scores 1e400", "c by d scores 3", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line1 << " / " << c.line2);
    const std::optional<RunScores> scores =
        readRunScores(c.line1, c.line2, 100);
    ASSERT_EQ(scores.has_value(), c.found);
    if (!c.found) continue;
    EXPECT_EQ(scores->first, c.first);
    EXPECT_EQ(scores->second, c.second);
  }
}

constexpr const char* kWarrior =
    ";redcode\r\n"
    ";name 03_05.red\r\n"
    "mov.i  $    0 , $    1\r\n"
    "end 0\r\n"
    ";species 03_05.red\r\n";

class RecordWinTest : public testing::Test {
 protected:
  RecordWinTest() { winner_ = dir_.file("03_05.red"); }

  std::string record(const std::string& before, float score) {
    spit(winner_, before);
    recordWin(disk, winner_, score);
    EXPECT_EQ(slurp(dir_.file("winner.tmp")), before);
    return slurp(winner_);
  }

  TempDir dir_;
  std::string winner_;
  // The files themselves, read and written at once.
  DiskCells disk{dir_.file("winner.tmp")};
};

TEST_F(RecordWinTest, KeepsTheCountAndTheFlooredRunningMean) {
  const std::string base = kWarrior;
  EXPECT_EQ(record(base + ";wins 2\r\n;score 150\r\n", 180),
            base + ";wins 3\r\n;score 160\r\n");
  recordWin(disk, winner_, 100);
  EXPECT_EQ(slurp(winner_), base + ";wins 4\r\n;score 145\r\n");
  recordWin(disk, winner_, 100.9f);  // (4 * 145 + 100.9) / 5 = 136.18
  EXPECT_EQ(slurp(winner_), base + ";wins 5\r\n;score 136\r\n");
}

TEST_F(RecordWinTest, TheFirstWinAppendsTheRecordUnrounded) {
  const std::string base = kWarrior;
  EXPECT_EQ(record(base, 151.5f), base + ";wins 1\r\n;score 151.5\r\n");
  const float normalised = 23 * (100.0f / 30.0f);
  EXPECT_EQ(record(base, normalised), base + ";wins 1\r\n;score 76.66666\r\n");
  // A later win averages into a whole number.
  recordWin(disk, winner_, 100);
  EXPECT_EQ(slurp(winner_), base + ";wins 2\r\n;score 88\r\n");
}

TEST_F(RecordWinTest, OnlyExactKeywordLinesCount) {
  const std::string head = kWarrior;
  struct Case {
    const char* tail;
    float score;
    const char* rewritten;
  };
  const Case cases[] = {
      // ";wins " with nothing after is copied and does not count.
      {";wins \r\n", 90, ";wins \r\n;wins 1\r\n;score 90\r\n"},
      {";Wins 3\r\n;score 150\r\n", 90, ";Wins 3\r\n;score 90\r\n;wins 1\r\n"},
      {" ;wins 3\r\n", 90, " ;wins 3\r\n;wins 1\r\n;score 90\r\n"},
      // A score line before the wins line averages over one win.
      {";score 150\r\n;wins 2\r\n", 99.5f, ";score 99\r\n;wins 3\r\n"},
      // No number after ";wins " counts as 0.
      {";wins many\r\n;score 150\r\n", 120.5f, ";wins 1\r\n;score 120\r\n"},
      {";wins 2\r\n;score \r\n", 90, ";wins 3\r\n;score \r\n;score 90\r\n"},
      {";wins 2\r\n;Score 150\r\n", 90,
       ";wins 3\r\n;Score 150\r\n;score 90\r\n"},
      // The last line gets its line end; other lines are kept as they are.
      {";wins 2\n;score 150", 180, ";wins 3\r\n;score 160\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(record(head + c.tail, c.score), head + c.rewritten);
  }
}

TEST_F(RecordWinTest, RecordsOutOfRangeAreNoRecord) {
  const std::string head = kWarrior;
  struct Case {
    const char* tail;
    float score;
    const char* rewritten;
  };
  const Case cases[] = {
      // A count below 0 or not a number is no count; one past single
      // precision stays at its limit.
      {";wins -5\r\n;score 150\r\n", 90, ";wins 1\r\n;score 90\r\n"},
      {";wins 1e400\r\n;score 150\r\n", 90, ";wins 1\r\n;score 90\r\n"},
      {";wins -1e400\r\n;score 150\r\n", 90, ";wins 1\r\n;score 90\r\n"},
      {";wins 1e30\r\n;score 150\r\n", 150, ";wins 9999999\r\n;score 150\r\n"},
      {";wins 9999998\r\n;score 150\r\n", 150,
       ";wins 9999999\r\n;score 150\r\n"},
      // An average below 0, above 300 or too large for a number is none:
      // this win's score starts the average again.
      {";wins 2\r\n;score -50\r\n", 90, ";wins 3\r\n;score 90\r\n"},
      {";wins 2\r\n;score 301\r\n", 90, ";wins 3\r\n;score 90\r\n"},
      {";wins 2\r\n;score 1e400\r\n", 90, ";wins 3\r\n;score 90\r\n"},
      {";wins 2\r\n;score 300\r\n", 0, ";wins 3\r\n;score 200\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(record(head + c.tail, c.score), head + c.rewritten);
  }
}

TEST_F(RecordWinTest, AFailureLeavesTheWinnerFileAsItWas) {
  const std::string before =
      std::string(kWarrior) + ";wins 2\r\n;score 150\r\n";
  spit(winner_, before);

  // The temporary file cannot be created: it is taken by a directory.
  std::filesystem::create_directory(dir_.file("winner.tmp"));
  EXPECT_THROW(recordWin(disk, winner_, 180), FileError);
  EXPECT_EQ(slurp(winner_), before);
  std::filesystem::remove(dir_.file("winner.tmp"));

  // The working file's directory is a regular file, so nothing can be
  // created in it.
  spit(dir_.file("plain"), "x");
  DiskCells inPlain(dir_.file("plain/winner.tmp"));
  EXPECT_THROW(recordWin(inPlain, winner_, 180), FileError);
  EXPECT_EQ(slurp(winner_), before);

  EXPECT_THROW(recordWin(disk, dir_.file("09_09.red"), 180), FileError);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("09_09.red")));
}

}  // namespace
}  // namespace quillora
