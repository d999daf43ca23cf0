/*
 * Checks the path from neighbour survey to field source with small hand-built soups and scripted
 * random numbers. The survey runs on real files in a temporary directory, while the filter and
 * draw tests start from candidate arrays in which a length of 0 marks an ineligible direction.
 * Where the order or number of draws matters, the script holds exactly the expected draws and the
 * test then checks how many were used. One test uses a real generator instead, to measure how
 * evenly the tied candidates are chosen.
 */
#include "engine/mate_selection.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

const std::vector<std::string> kTwoLines = {"mov.i  $    0 , $    1",
                                            "dat.f  #    0 , #    0"};

TEST(MateSelectionTest, SurveySkipsTheLoserAndDoesNotWrap) {
  TempDir dir;
  const ProgramContext ctx = soupContext(dir.path(), 5, 5);
  auto put = [&](const std::string& name, const std::string& text) {
    spit(dir.file(name), text);
  };
  WarriorContent content;
  content.lines = kTwoLines;
  // Column 0 lies outside the 5 by 5 soup, yet the file is found because the survey applies no
  // range check.
  put("02_00.red", warriorText(ctx, "02_00.red", content));  // beyond the edge
  WarriorContent rich = content;
  rich.origin = "04_04.red";
  rich.species = "01_02";
  rich.lines.push_back("spl.b  $    1 , $    1");
  rich.trailer = {";wins 3", ";score 140"};
  std::string richText = warriorText(ctx, "02_01.red", rich);
  // Capitals throughout show that the header scan ignores case and delivers origin in lower case,
  // while survey.texts keeps the file's text unchanged.
  for (char& c : richText) c = static_cast<char>(std::toupper(c));
  put("02_01.red", richText);
  put("03_02.red", warriorText(ctx, "03_02.red", content));  // the loser
  put("04_02.red", warriorText(ctx, "04_02.red", content));
  // A file without instruction lines still gives its candidate a name, but the length 0 makes it
  // ineligible.
  put("04_01.red", ";only a comment\r\n");
  // With wrap-around, the left neighbour 03_00 of the winner 03_01 would become this cell; the
  // expected table has no entry for it.
  put("03_05.red", warriorText(ctx, "03_05.red", content));  // across the wrap

  DiskCells disk(dir.file("child.tmp"));
  const NeighbourSurvey survey =
      surveyNeighbours(ctx, disk, "03_01.red", "03_02.red");
  struct Expected {
    const char* name;
    int length;
  };
  // Direction 3 is the loser. Directions 2, 6 and 7 have no file, so they stay cleared just as the
  // loser does.
  const Expected expected[8] = {
      {"02_00.red", 2}, {"02_01.red", 3}, {"", 0}, {"", 0},
      {"04_02.red", 2}, {"04_01.red", 0}, {"", 0}, {"", 0}};
  for (int d = 0; d < 8; ++d) {
    SCOPED_TRACE(d);
    const MateCandidate& c = survey.candidates[static_cast<std::size_t>(d)];
    EXPECT_EQ(c.name, expected[d].name);
    EXPECT_EQ(c.length, expected[d].length);
  }
  const MateCandidate& up = survey.candidates[1];
  EXPECT_EQ(up.origin, "04_04.red");
  EXPECT_EQ(up.species, "01_02");
  EXPECT_EQ(up.wins, 3);
  EXPECT_EQ(up.score, 140);
  EXPECT_EQ(survey.texts[1], richText);
  EXPECT_EQ(survey.texts[3], "");  // the loser's file is not read
}

TEST(MateSelectionTest, WinnerHeaderScanReadsEightLines) {
  struct Case {
    const char* what;
    std::string text;
    bool complete;
    const char* origin;
    float generation;
    const char* nextLine;
  };
  // These are the four lines ahead of the varying part; a case needs four more to complete the
  // header.
  const std::string lines6 =
      ";redcode\r\n;name 01_01.red\r\n;author a\r\n;strategy s\r\n";
  // In the ninth-line case the second generation line must stay unread, so the result is 5, not 9.
  // The last case has six lines in all: the seventh read fails, but the origin found before it
  // stays in the scan.
  const Case cases[] = {
      {"as written",
       lines6 + ";origin 02_03.red\r\n;parent random\r\n;generation 4\r\n"
                ";assert 1\r\nmov.i  $    0 , $    1\r\n",
       true, "02_03.red", 4, "mov.i  $    0 , $    1"},
      {"indented capitals",
       lines6 + "   ;ORIGIN 02_03.RED\r\n;parent random\r\n  ;Generation 7\r\n"
                ";assert 1\r\nend 0\r\n",
       true, "02_03.red", 7, "end 0"},
      {"keyword without text",
       lines6 + ";origin \r\n;parent random\r\n;generation \r\n;assert 1\r\n",
       true, "", 0, nullptr},
      {"ninth line not read",
       lines6 + ";origin 02_03.red\r\n;parent random\r\n;assert 1\r\n"
                ";generation 5\r\n;generation 9\r\n",
       true, "02_03.red", 5, ";generation 9"},
      {"seven lines", lines6 + ";origin 02_03.red\r\n;parent random\r\n", false,
       "02_03.red", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineCursor lines(c.text);
    WinnerScan scan;
    EXPECT_EQ(scanWinnerHeader(lines, scan), c.complete);
    EXPECT_EQ(scan.origin, c.origin);
    EXPECT_EQ(scan.generation, c.generation);
    // The next line shows that the cursor stopped right after the eighth, where the caller goes on
    // reading.
    std::string_view next;
    if (c.nextLine == nullptr) {
      EXPECT_FALSE(lines.next(next));
    } else {
      ASSERT_TRUE(lines.next(next));
      EXPECT_EQ(next, c.nextLine);
    }
  }
}

// Wins and scores are all 0, so attraction alone cannot separate these candidates. Directions 5 to
// 7 keep the default length 0.
std::array<MateCandidate, 8> filterFixture() {
  std::array<MateCandidate, 8> c;
  c[0] = {"a0", "sp", "o1", 3, 0, 0};
  c[1] = {"a1", "other", "o1", 4, 0, 0};
  c[2] = {"a2", "sp", "o1", 0, 0, 0};  // an empty cell
  c[3] = {"a3", "sp", "o2", 4, 0, 0};
  c[4] = {"a4", "sp ", "o1", 4, 0, 0};  // trailing blank: another species
  return c;
}

std::set<int> eligible(const std::array<MateCandidate, 8>& candidates) {
  std::set<int> out;
  for (int d = 0; d < 8; ++d) {
    if (candidates[static_cast<std::size_t>(d)].length > 0) out.insert(d);
  }
  return out;
}

TEST(MateSelectionTest, CrossmodeFilters) {
  struct Case {
    int crossmode;
    int winnerLength;
    std::set<int> eligible;
  };
  // Direction 2 matches the winner's species and origin but is missing from each set, because its
  // length is 0. Crossmode 4 matches none of the three filters, so every candidate with a length
  // stays.
  const Case cases[] = {
      {1, 4, {0, 3}},     // same species
      {2, 4, {0, 1, 4}},  // same origin
      {3, 4, {1, 3, 4}},  // same length
      {3, 5, {}},         // no neighbour of the winner's length
      {4, 4, {0, 1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crossmode);
    ProgramContext ctx = soupContext("soup");
    ctx.settings.crossmode = static_cast<float>(c.crossmode);
    // Attraction is switched off so that crossmode alone decides.
    ctx.settings.attraction = 0;
    std::array<MateCandidate, 8> candidates = filterFixture();
    const WinnerTraits winner{"sp", "o1", c.winnerLength};
    EXPECT_EQ(filterCandidates(ctx, candidates, winner),
              static_cast<int>(c.eligible.size()));
    EXPECT_EQ(eligible(candidates), c.eligible);
  }
}

TEST(MateSelectionTest, NoMateMeansNoDraw) {
  // The two modes leave by different returns: 0 before any filtering, 3 because no candidate has
  // the winner's length 9.
  for (int crossmode : {0, 3}) {
    SCOPED_TRACE(crossmode);
    ProgramContext ctx = soupContext("soup");
    ctx.settings.crossmode = static_cast<float>(crossmode);
    std::array<MateCandidate, 8> candidates = filterFixture();
    ScriptedRandom random;
    random.setStrict(true);
    EXPECT_EQ(selectMate(ctx, random, candidates, {"sp", "o1", 9}),
              std::nullopt);
    EXPECT_EQ(random.draws(), 0u);
  }
}

// Wins and scores whose products are 12 (direction 1), 30 (4) and 30 (6).
std::array<MateCandidate, 8> attractionFixture() {
  // Directions 4 and 6 reach 30 from different wins and scores, so neither number alone explains
  // the tie.
  std::array<MateCandidate, 8> c;
  c[1] = {"a1", "sp", "o1", 2, 3, 4};
  c[4] = {"a4", "sp", "o1", 2, 2, 15};
  c[6] = {"a6", "sp", "o1", 2, 3, 10};
  return c;
}

TEST(MateSelectionTest, AttractionKeepsTheBestProducts) {
  ProgramContext ctx = soupContext("soup");
  ctx.settings.crossmode = 4;
  ctx.settings.attraction = 1;
  std::array<MateCandidate, 8> candidates = attractionFixture();
  // Direction 1 lost its eligibility and 0 never had one: drawn again.
  ScriptedRandom random{pick(1, 8), pick(0, 8), pick(6, 8)};
  random.setStrict(true);
  EXPECT_EQ(selectMate(ctx, random, candidates, {}), 6);
  EXPECT_EQ(eligible(candidates), (std::set<int>{4, 6}));
  EXPECT_EQ(random.remaining(), 0u);

  MersenneRandom real(3);
  int fours = 0;
  const int kChoices = 4000;
  for (int i = 0; i < kChoices; ++i) {
    // selectMate zeroes lengths in place, so each round needs an unfiltered copy.
    std::array<MateCandidate, 8> fresh = attractionFixture();
    const std::optional<int> d = selectMate(ctx, real, fresh, {});
    // An empty optional equals neither number, so a missing mate fails here too.
    ASSERT_TRUE(d == 4 || d == 6);
    if (d == 4) ++fours;
  }
  // For 4000 even choices the standard deviation is the root of 4000 * 0.25, about 31.6; five of
  // them make about 158.
  EXPECT_NEAR(fours, kChoices / 2, 160);  // five standard deviations
}

TEST(MateSelectionTest, AttractionWithoutWinsKeepsEveryone) {
  ProgramContext ctx = soupContext("soup");
  ctx.settings.crossmode = 4;
  ctx.settings.attraction = 1;
  std::array<MateCandidate, 8> candidates = filterFixture();
  // The best product is 0 and no product is below it, so directions 0, 1, 3 and 4 all stay.
  EXPECT_EQ(filterCandidates(ctx, candidates, {}), 4);
}

TEST(MateSelectionTest, NegativeWinRecordsLeaveNoMateInsteadOfHanging) {
  ProgramContext ctx = soupContext("soup");
  ctx.settings.crossmode = 4;
  ctx.settings.attraction = 1;
  std::array<MateCandidate, 8> candidates;
  // The product 1 * -5 lies below the starting best of 0, so the only candidate is struck out and
  // selectMate returns before its draw loop.
  candidates[2] = {"a2", "sp", "o1", 2, 1, -5};  // a hand-edited ";score -5"
  ScriptedRandom random;
  random.setStrict(true);
  EXPECT_EQ(selectMate(ctx, random, candidates, {}), std::nullopt);
  EXPECT_EQ(random.draws(), 0u);
}

TEST(MateSelectionTest, CrossoverWithoutMateDrawsOnlyTheInitialSource) {
  ProgramContext ctx = soupContext("soup");
  ctx.settings.flipstart = 0;
  ctx.settings.flipitemchance = 1;
  ctx.settings.fliplinechance = 1;
  // With flipstart 0 this draw selects the mate. The later flip chances of 1 would flip every time
  // if they were tested without a mate.
  ScriptedRandom random{0.9f};
  random.setStrict(true);
  Crossover crossover(nullptr);
  crossover.drawInitialSource(ctx, random);  // the mate, which is not there
  EXPECT_TRUE(crossover.readMateLine());
  crossover.lineFlip(ctx, random);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(crossover.takeItem(ctx, random), Crossover::Source::kWinner);
  }
  EXPECT_FALSE(crossover.crossed());
  EXPECT_EQ(random.draws(), 1u);
}

TEST(MateSelectionTest, MateEndsAtItsEndLineOrFailsAtTheEndOfItsText) {
  const ProgramContext ctx = soupContext("soup");
  // The capitals check that stored fields are in lower case. The line after the end line shows
  // where reading stops.
  const std::string ended = "MOV.I  $    1 , $    2\r\nend 0\r\n;species x\r\n";
  LineCursor lines(ended);
  Crossover crossover(&lines);
  ASSERT_TRUE(crossover.readMateLine());
  EXPECT_TRUE(crossover.mateActive());
  EXPECT_EQ(formatRedcodeLine(crossover.mateFields()),
            "mov.i  $    1 , $    2");
  ASSERT_TRUE(crossover.readMateLine());
  EXPECT_FALSE(crossover.mateActive());
  ASSERT_TRUE(crossover.readMateLine());  // nothing more is read
  std::string_view rest;
  ASSERT_TRUE(lines.next(rest));
  EXPECT_EQ(rest, ";species x");

  // Without an end line the second read finds no text, which must be reported as false and not
  // taken as a normal end.
  const std::string cut = "mov.i  $    1 , $    2\r\n";
  LineCursor cutLines(cut);
  Crossover cutShort(&cutLines);
  EXPECT_TRUE(cutShort.readMateLine());
  EXPECT_FALSE(cutShort.readMateLine());
}

}  // namespace
}  // namespace quillora
