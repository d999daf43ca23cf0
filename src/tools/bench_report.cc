/*
 * Turns the simulator's output into a table in one pass. buildBenchResult looks for a line with a
 * score, takes it and the next two as one battle, lets benchRow lay out the row, and sums the
 * warrior's scores for the closing average. buildBenchReport runs it, adds the optional last line
 * and drops the number. benchWarriorName and benchAgainstLine make strings that can be passed in
 * as the warrior's name and that last line.
 */
#include "tools/bench_report.h"

#include <cmath>
#include <utility>

#include "base/number_text.h"
#include "base/text_file.h"

namespace quillora {
namespace {

constexpr std::string_view kScoresWord = "scores ";
constexpr std::string_view kNamePrefix = ";name ";
// The widths add up with the single blank before the results: 15 + 5 + 5 + 1 + 13 = 39 columns
// before the bar, which is where kBenchHeader has "Performance of". Change them together with the
// header and ruler.
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kScoreWidth = 5;
constexpr std::size_t kResultsWidth = 13;
constexpr std::size_t kResultsLabel = 8;
constexpr int kFullBar = 40;

// text padded with blanks or cut to width.
std::string fitted(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// The score after the first "scores " of line, or nullopt when none.
std::optional<float> scoreIn(std::string_view line) {
  const std::size_t at = line.find(kScoresWord);
  if (at == std::string_view::npos) return std::nullopt;
  return readNumber(line.substr(at + kScoresWord.size()));
}

// The opponent column: the line up to and including the blank of its first
// " by ", or nothing when it has none.
std::string_view opponentName(std::string_view line) {
  const std::size_t by = line.find(" by ");
  if (by == std::string_view::npos) return {};
  return line.substr(0, by + 1);
}

// Asterisks: one for each whole number from 1 up to 40 * s / (3 *
// benchrounds), so that a score of 3 points in every round fills the bar.
int barLength(float warriorScore, float opponentScore, float benchrounds) {
  if (warriorScore == 0 || warriorScore + opponentScore == 0) return 0;
  // 150 points in 100 rounds give 40 * 150 / 300 = 20 asterisks.
  const float reach = 40 * warriorScore / (3 * benchrounds);
  // Written as a negation so that NaN also ends here; converting NaN to int is undefined.
  if (!(reach >= 1)) return 0;
  if (reach >= kFullBar) return kFullBar;
  return static_cast<int>(reach);
}

// numberText puts a blank before the number, so a score column of five holds four characters of
// it: 12345 shows as " 1234".
std::string benchRow(std::string_view opponentLine, float warriorScore,
                     float opponentScore, std::string_view results,
                     float benchrounds) {
  std::string row = fitted(opponentName(opponentLine), kNameWidth);
  row += fitted(numberText(warriorScore), kScoreWidth);
  row += fitted(numberText(opponentScore), kScoreWidth);
  row += ' ';
  row += fitted(results, kResultsWidth);
  row.append(static_cast<std::size_t>(
                 barLength(warriorScore, opponentScore, benchrounds)),
             '*');
  return row;
}

void appendLine(std::string& out, std::string_view line) {
  out += line;
  out += kLineEnd;
}

}  // namespace

std::string benchWarriorName(std::string_view warriorText) {
  LineCursor lines(warriorText);
  std::string_view line;
  while (lines.next(line)) {
    // The match is exact in case and needs the blank; substr shortens itself on lines shorter than
    // the prefix. The first match wins even when nothing follows it.
    if (line.substr(0, kNamePrefix.size()) == kNamePrefix) {
      return std::string(line.substr(kNamePrefix.size()));
    }
  }
  return {};
}

std::string benchAgainstLine(std::string_view benchdir,
                             std::string_view benchmask, float benchrounds) {
  // Trailing slashes go first, or the part after the last slash would be empty: "/share/nanozoo/"
  // gives "nanozoo".
  while (benchdir.size() > 1 && benchdir.back() == '/') {
    benchdir.remove_suffix(1);
  }
  const std::size_t slash = benchdir.rfind('/');
  std::string set(slash == std::string_view::npos ? benchdir
                                                  : benchdir.substr(slash + 1));
  if (benchmask != "*.red") {
    set += '/';
    set += benchmask;
  }
  return "Against the set " + set + ", " + numberTextBare(benchrounds) +
         " rounds a battle";
}

std::optional<std::string> buildBenchReport(std::string_view benchOutput,
                                            std::string_view warriorName,
                                            float benchrounds,
                                            std::string_view againstLine) {
  std::optional<BenchResult> result =
      buildBenchResult(benchOutput, warriorName, benchrounds);
  if (!result) return std::nullopt;
  if (!againstLine.empty()) appendLine(result->report, againstLine);
  // The report is a member of result, not a local variable, so without the move it would be
  // copied.
  return std::move(result->report);
}

std::optional<BenchResult> buildBenchResult(std::string_view benchOutput,
                                            std::string_view warriorName,
                                            float benchrounds) {
  std::string report;
  appendLine(report, std::string(kBenchHeader) + std::string(warriorName));
  appendLine(report, kBenchRuler);
  float total = 0;
  float count = 0;
  LineCursor lines(benchOutput);
  std::string_view first;
  while (lines.next(first)) {
    const std::optional<float> warriorScore = scoreIn(first);
    // Notices and other lines without a score are passed over until a block starts.
    if (!warriorScore) continue;
    std::string_view second;
    std::string_view third;
    // Both lines are taken before the name is looked at, so that a skipped block is consumed whole
    // and its second line cannot start a new one. A cut-off block abandons the report even when it
    // is another warrior's.
    if (!lines.next(second) || !lines.next(third)) return std::nullopt;
    // The name may stand anywhere in the line, so "Imp" also matches "Imp Two", and an empty name
    // matches each block.
    if (first.find(warriorName) == std::string_view::npos) continue;
    // A block without the opponent's score is not a battle that was fought.
    const std::optional<float> opponentScore = scoreIn(second);
    if (!opponentScore) continue;
    // substr throws when it starts past the end. A line of exactly 8 characters is accepted and
    // gives empty results.
    if (third.size() < kResultsLabel) return std::nullopt;
    total += *warriorScore;
    count += 1;
    appendLine(report, benchRow(second, *warriorScore, *opponentScore,
                                third.substr(kResultsLabel), benchrounds));
  }
  appendLine(report, kBenchRuler);
  // Also keeps the average below from dividing by zero.
  if (count == 0) return std::nullopt;
  const float average = total / count;
  const float scale = benchrounds / 100;
  // The average is scaled to 100 rounds and cut, not rounded, to one decimal: 370 points over 3
  // battles of 250 rounds give 123.33 / 2.5 = 49.33, so 49.3.
  const float adjusted = std::floor(10 * (average / scale)) / 10;
  appendLine(report,
             std::string(kBenchAdjustedScore) + numberText(adjusted) + " ");
  return BenchResult{std::move(report), adjusted};
}

}  // namespace quillora
