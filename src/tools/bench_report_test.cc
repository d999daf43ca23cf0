/*
 * Feeds handmade simulator output to the report builder and compares the resulting lines exactly.
 * block() writes one battle, reportLines() builds the report and linesOf() splits it, so tests
 * address lines by index: 0 is the header, 1 the ruler, 2 the first row, and after the rows come a
 * second ruler and the adjusted score. An abandoned report becomes a single marker line. The last
 * test covers reading a warrior's name from its source text.
 */
#include "tools/bench_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillora {
namespace {

// The report's lines without their CR LF ends; a missing final line end
// shows as a last line "<no line end>".
std::vector<std::string> linesOf(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < report.size()) {
    // A lone LF is not taken as a line end; it stays inside the line, where an exact comparison
    // shows it.
    const std::size_t end = report.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back("<no line end>");
      break;
    }
    lines.push_back(report.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// One battle as pmars -b prints it, the benchmarked warrior first.
std::string block(const std::string& warrior, int warriorScore,
                  const std::string& opponent, int opponentScore,
                  const std::string& results) {
  // Nothing is put between "Results:" and results, so callers give the leading blank themselves,
  // as in " 40 10 50".
  return warrior + " by Someone scores " + std::to_string(warriorScore) + "\n" +
         opponent + " by Else scores " + std::to_string(opponentScore) +
         "\nResults:" + results + "\n";
}

// Spelled out again instead of taken from the header, so that a change to kBenchRuler fails a
// test.
const std::string kRuler =
    "--------------- ---------  ----------- "
    "---------=---------=---------=---------=";

// Leaves againstLine at its empty default, so the adjusted score is the last line here.
std::vector<std::string> reportLines(const std::string& output,
                                     const std::string& name,
                                     float benchrounds) {
  const std::optional<std::string> report =
      buildBenchReport(output, name, benchrounds);
  // With this marker an abandoned report shows up as a failed comparison, not as access to an
  // empty optional.
  if (!report) return {"<abandoned>"};
  return linesOf(*report);
}

TEST(BenchReportTest, HeaderAndRulerColumns) {
  const std::string header(kBenchHeader);
  EXPECT_EQ(header.find("Opponent"), 0u);
  // The name takes columns 0 to 14 and the score begins with a blank, so its digits start at 16.
  EXPECT_EQ(header.find("Scores"), 16u);
  // The results field starts at 15 + 5 + 5 + 1 = 26, and results text normally opens with a blank,
  // hence 27.
  EXPECT_EQ(header.find("Results"), 27u);
  // 26 + 13 = 39, the offset of the bar's first asterisk.
  EXPECT_EQ(header.find("Performance of "), 39u);
  EXPECT_EQ(kBenchRuler, kRuler);
  ASSERT_EQ(kBenchRuler.size(), 79u);
  // Columns count from 1 here. The bar starts at column 40, so the marks stand under its 10th,
  // 20th, 30th and 40th asterisk.
  for (const std::size_t column : {49, 59, 69, 79}) {
    EXPECT_EQ(kBenchRuler[column - 1], '=') << column;
  }
}

TEST(BenchReportTest, TheExampleRow) {
  // The row is written field by field in widths 15, 5, 5, 1 and 13. The bar is 40 * 150 / (3 *
  // 100) = 20, and 100 rounds leave the average of 150 unscaled.
  const std::vector<std::string> expected = {
      "Opponent        Scores     Results     Performance of Evolved One",
      kRuler,
      "Imp            "
      " 150 "
      " 60  "
      " "
      " 40 10 50    " +
          std::string(20, '*'),
      kRuler,
      "Adjusted Score: 150 ",
  };
  EXPECT_EQ(reportLines(block("Evolved One", 150, "Imp", 60, " 40 10 50"),
                        "Evolved One", 100),
            expected);
}

TEST(BenchReportTest, AdjustedScoreIsCutToOneDecimal) {
  // The total is 370, so the average is 123.33; divided by 2.5 for 250 rounds it is 49.33, and the
  // second decimal is cut.
  const std::string output = block("W", 150, "A", 1, " 1 2 3") +
                             block("W", 120, "B", 2, " 1 2 3") +
                             block("W", 100, "C", 3, " 1 2 3");
  const std::vector<std::string> lines = reportLines(output, "W", 250);
  // Header, ruler, three rows, ruler and score.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[6], "Adjusted Score: 49.3 ");
  // 150 / 2.5 is a whole number, which is printed without a decimal point.
  EXPECT_EQ(reportLines(block("W", 150, "A", 1, " 1 2 3"), "W", 250).back(),
            "Adjusted Score: 60 ");
}

// The report names what the score was measured against, under the
// adjusted score, whose line stays as it is.
TEST(BenchReportTest, TheSetAndRoundsAreNamedUnderTheAdjustedScore) {
  const std::optional<std::string> report =
      buildBenchReport(block("W", 150, "A", 1, " 1 2 3"), "W", 250,
                       benchAgainstLine("nanotest", "*.red", 250));
  ASSERT_TRUE(report);
  const std::vector<std::string> lines = linesOf(*report);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "Adjusted Score: 60 ");
  EXPECT_EQ(lines[5], "Against the set nanotest, 250 rounds a battle");
  // Covers the trailing slash, the folders in front of the name, and a mask other than "*.red",
  // which is added after the name.
  EXPECT_EQ(benchAgainstLine("/usr/local/share/quillora/nanozoo/", "*.rc", 100),
            "Against the set nanozoo/*.rc, 100 rounds a battle");
}

TEST(BenchReportTest, RowColumnsAreCutAndPadded) {
  struct Case {
    std::string opponentLine;
    std::string warriorLine;
    std::string results;
    std::string row;  // the first 39 columns
  };
  // Each expected row is joined from its fields: name 15, two scores of 5, one blank, results 13.
  const Case cases[] = {
      // A name of 15 characters loses the blank before " by "; one longer is
      // cut; the score column still starts with its own blank.
      {"Fifteen_chars_X by x scores 10", "W by y scores 100", " 1 2 3",
       "Fifteen_chars_X"
       " 100 "
       " 10  "
       " "
       " 1 2 3       "},
      {"A much longer opponent by x scores 10", "W by y scores 100", " 1 2 3",
       "A much longer o"
       " 100 "
       " 10  "
       " "
       " 1 2 3       "},
      // No " by ": the name column stays blank.
      {"Anonymous scores 10", "W by y scores 100", " 1 2 3",
       "               "
       " 100 "
       " 10  "
       " "
       " 1 2 3       "},
      // Five digits keep their blank and first four; long results are cut.
      {"Big by x scores 12345", "W by y scores 23456", " 1000 2000 3000 4000",
       "Big            "
       " 2345"
       " 1234"
       " "
       " 1000 2000 30"},
      // Fractions as the simulator might print them; an empty results text.
      {"Frac by x scores 0.5", "W by y scores 1.25", "",
       "Frac           "
       " 1.25"
       " .5  "
       " "
       "             "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opponentLine);
    const std::string output =
        c.warriorLine + "\n" + c.opponentLine + "\nResults:" + c.results + "\n";
    // With 100000 rounds the largest score, 23456, still earns three asterisks; the comparison
    // below stops at column 39, before the bar.
    const std::vector<std::string> lines = reportLines(output, "W", 100000);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].substr(0, 39), c.row);
  }
}

TEST(BenchReportTest, BarLengths) {
  struct Case {
    int warrior;
    int opponent;
    float rounds;
    std::size_t stars;
  };
  // The length is 40 * warrior / (3 * rounds), so 750 points in 250 rounds give exactly 40. The
  // opponent's score does not change it: 150 against 60 gives the same 20 as 150 against 0 would.
  const Case cases[] = {
      {750, 0, 250, 40},  // every round won
      {749, 0, 250, 39},  // 39.95
      {0, 300, 100, 0},   {0, 0, 100, 0},
      {7, 290, 100, 0},  // 0.93: no whole number from 1
      {8, 290, 100, 1},  // 1.07
      {150, 60, 100, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warrior);
    const std::vector<std::string> lines = reportLines(
        block("W", c.warrior, "O", c.opponent, " 0 0 0"), "W", c.rounds);
    ASSERT_EQ(lines.size(), 5u);
    // substr(39) throws on a shorter row. A row without asterisks has exactly 39 characters and
    // gives "", which matches zero stars.
    ASSERT_GE(lines[2].size(), 39u);
    EXPECT_EQ(lines[2].substr(39), std::string(c.stars, '*'));
  }
}

TEST(BenchReportTest, AWarriorWithoutNameCountsEveryBlock) {
  // An empty name is found at position 0 of any line, so both blocks count and the average is (10
  // + 20) / 2 = 15.
  const std::string output =
      block("Alpha", 10, "A", 1, " 1") + block("Beta", 20, "B", 2, " 2");
  const std::vector<std::string> lines = reportLines(output, "", 100);
  ASSERT_EQ(lines.size(), 6u);
  // The header keeps its trailing blank, since the empty name adds nothing after it.
  EXPECT_EQ(lines[0], "Opponent        Scores     Results     Performance of ");
  EXPECT_EQ(lines[2].substr(0, 15), "A              ");
  EXPECT_EQ(lines[3].substr(0, 15), "B              ");
  EXPECT_EQ(lines[5], "Adjusted Score: 15 ");
}

TEST(BenchReportTest, BlocksThatDoNotScoreAreSkipped) {
  // The notice has no "scores " in it and is passed over before the first block begins.
  const std::string output =
      "pmars: some notice\n" +
      // Another warrior's block; its second line names the benchmarked
      // warrior and must be consumed with the block, not read as a new one.
      std::string("Other by x scores 5\nKeeper by me scores 7\nResults: 9\n") +
      // The name is compared case-sensitively.
      block("keeper", 90, "Lower", 1, " 1") +
      // A block without the opponent's score.
      "Keeper by me scores 80\nno score here\nResults: 1\n" +
      block("Keeper", 30, "Counted", 3, " 0 1 2");
  const std::vector<std::string> lines = reportLines(output, "Keeper", 100);
  // Five lines mean a single row: header, ruler, row, ruler, score.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].substr(0, 15), "Counted        ");
  // The score shows that skipped blocks stay out of the average too: counting the block with 80
  // would give (30 + 80) / 2 = 55.
  EXPECT_EQ(lines[4], "Adjusted Score: 30 ");
}

TEST(BenchReportTest, AbandonedReports) {
  // Placed before the broken blocks below, so that those reports already have a scored battle and
  // are abandoned for the later fault, not because nothing was counted.
  const std::string good = block("W", 100, "O", 50, " 1 2 3");
  // The first three cases end with no block counted. The others break off in a later block:
  // "Result" has 6 characters, and the last two run out of lines before the third.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty output", ""},
      {"no scores at all", "Warrior: cannot open file\n"},
      {"no block names the warrior", block("X", 100, "O", 50, " 1")},
      {"third line shorter than 8",
       good + "W by y scores 1\nO by x scores 2\nResult\n"},
      {"ends after the first line", good + "W by y scores 1\n"},
      {"ends after the second line",
       good + "W by y scores 1\nO by x scores 2\n"},
  };
  for (const auto& [what, output] : cases) {
    EXPECT_FALSE(buildBenchReport(output, "W", 100).has_value()) << what;
  }
  // The limit from the other side: "Results:" with nothing after it is long enough and gives an
  // empty results column.
  EXPECT_TRUE(
      buildBenchReport(good + "W by y scores 1\nO by x scores 2\nResults:\n",
                       "W", 100)
          .has_value())
      << "a third line of exactly 8 characters";
}

TEST(BenchWarriorNameTest, TheFirstNameLine) {
  // In the second case no line matches: one lacks the blank, one has a capital, one is indented
  // and one continues as ";named". In the third the bare ";name " is the first match, so the empty
  // name is returned and "Later" is not reached. The fourth has plain LF line ends and loses just
  // one of its two blanks.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {";redcode\r\n;name Little Imp\r\n;name Second\r\n", "Little Imp"},
      {";name\r\n;Name Big\r\n ;name Indented\r\n;named x\r\n", ""},
      {";name \r\n;name Later\r\n", ""},
      {"mov 0, 1\n;name  Two blanks\n", " Two blanks"},
      {"", ""},
  };
  for (const auto& [text, name] : cases) {
    EXPECT_EQ(benchWarriorName(text), name) << text;
  }
}

}  // namespace
}  // namespace quillora
