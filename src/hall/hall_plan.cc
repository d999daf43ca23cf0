/*
 * Works out a measuring run's decisions, row figures and printed lines from what it is handed;
 * RunRows holds the only state. RunRows::start sets the baselines, next turns the clock and the
 * fight count into differences, progressRow converts those into a row, and progressRowLine prints
 * it. start has to come before next, since the marks otherwise count from zero.
 */
#include "hall/hall_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/number_text.h"

namespace quillora {

bool takesCandidatesPlace(std::optional<float> pendingGeneration,
                          float childGeneration) {
  return !pendingGeneration || childGeneration >= *pendingGeneration;
}

bool isRecheck(long measurement) { return measurement % kRecheckEvery == 0; }

std::string measurementKey(const std::string& programKey,
                           const std::string& against) {
  // The line break keeps the parts apart: without it, "ab" with "c" and "a" with "bc" would give
  // one key.
  return programKey + '\n' + against;
}

std::int64_t nextRowDue(std::int64_t due, std::int64_t now,
                        std::int64_t interval) {
  // With an interval of 60, a row due at 60 and written at 100 gives max(120, 130) = 130.
  return std::max(due + interval, now + interval / 2);
}

std::int64_t restAfter(std::int64_t spent, double dutyCycle) {
  if (dutyCycle >= 1) return 0;
  // Each unit spent earns 1 / dutyCycle - 1 units of rest: 1000 at 0.2 rests 1000 * (5 - 1) =
  // 4000.
  return std::llround(static_cast<double>(spent) * (1 / dutyCycle - 1));
}

ProgressRow progressRow(const RowFacts& facts) {
  ProgressRow row;
  row.time = facts.time;
  row.elapsed = facts.baseElapsed + facts.runMicros / 1e6;
  row.fights = facts.baseFights + facts.runFights;
  row.fightsPerSecond =
      facts.rowMicros > 0 ? facts.rowFights / (facts.rowMicros / 1e6) : 0;
  row.bestScore = facts.best;
  row.sampleSize = static_cast<int>(facts.sample.size());
  // An empty sample leaves its best and mean unset: max_element would return end(), and the mean
  // would divide by zero.
  if (!facts.sample.empty()) {
    row.sampleBest =
        *std::max_element(facts.sample.begin(), facts.sample.end());
    double total = 0;
    for (const float score : facts.sample) total += score;
    row.sampleMean = static_cast<float>(total / facts.sample.size());
  }
  row.species = facts.species;
  row.meanLength = facts.meanLength;
  return row;
}

void RunRows::start(const std::optional<ProgressRow>& last, std::int64_t now) {
  baseElapsed_ = last ? last->elapsed : 0;
  baseFights_ = last ? last->fights : 0;
  started_ = now;
  lastRow_ = now;
  lastRowFights_ = 0;
}

RowFacts RunRows::next(std::int64_t now, long runFights) {
  RowFacts facts;
  facts.baseElapsed = baseElapsed_;
  facts.baseFights = baseFights_;
  facts.runMicros = now - started_;
  facts.runFights = runFights;
  facts.rowMicros = now - lastRow_;
  facts.rowFights = runFights - lastRowFights_;
  // The marks move only after the differences are taken, so a call uses up its interval: call it
  // once per row.
  lastRow_ = now;
  lastRowFights_ = runFights;
  return facts;
}

// Averages over the whole run and moves no mark, so it can be asked between rows.
double RunRows::runRate(std::int64_t now, long runFights) const {
  const double seconds = (now - started_) / 1e6;
  return seconds > 0 ? runFights / seconds : 0;
}

std::string rateText(double fightsPerSecond) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", fightsPerSecond);
  return text;
}

std::string hallSummary(std::size_t warriors, float best,
                        std::optional<long> fights, double fightsPerSecond) {
  std::string line = "Hall (H): " + std::to_string(warriors) +
                     " warriors, best " + numberTextBare(best);
  if (!fights) return line;
  return line + ", " + std::to_string(*fights) + " fights, " +
         rateText(fightsPerSecond) + " fights/s";
}

std::string progressRowLine(const ProgressRow& row, const std::string& clock,
                            const std::string& bestFile,
                            const std::string& bestAgainst,
                            const std::string& standing) {
  std::string line = "hall " + clock + "  fights " +
                     std::to_string(row.fights) + "  " +
                     rateText(row.fightsPerSecond) + " fights/s";
  // The set and the standing describe the best, so neither is printed without a score and a file.
  if (row.bestScore && !bestFile.empty()) {
    line += "  best " + numberTextBare(*row.bestScore);
    if (!bestAgainst.empty()) line += " against " + bestAgainst;
    line += "  " + bestFile;
    if (!standing.empty()) line += "  " + standing;
  }
  return line;
}

}  // namespace quillora
