#include "hall/hall_meter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "battle/process_battle_set.h"
#include "tools/bench_report.h"

namespace quillora {
namespace {

// The opponents fall into twenty groups by their place in the set (the
// first takes the 1st, 21st, 41st, ...), met in this order, so that every
// prefix of it is spread over the set; a race looks at the warrior's
// prospects once a twentieth, a tenth, a fifth, two, three and four fifths
// of the set are met. The late looks cost little and stop the warriors
// close to the hall's weakest, which no early look can tell apart.
constexpr std::size_t kGroups = 20;
constexpr std::array<std::size_t, kGroups> kGroupOrder = {
    0, 10, 5, 15, 2, 12, 7, 17, 1, 11, 6, 16, 3, 13, 8, 18, 4, 14, 9, 19};
constexpr std::array<std::size_t, 6> kCheckAfter = {1, 2, 4, 8, 12, 16};

}  // namespace

HallMeter::HallMeter(const Settings& settings, HallYardstick yardstick,
                     std::unique_ptr<BattleLauncher> launcher, int slots,
                     BattleTimeLimits limits)
    : settings_(settings),
      yardstick_(std::move(yardstick)),
      slots_(std::max(1, slots)),
      battles_(settings, std::move(launcher), limits) {
  battles_.setCancelFlag(&cancelled_);
}

std::optional<HallMeasurement> HallMeter::measure(
    const std::string& warriorPath, const std::string& warriorName,
    std::optional<float> entryScore) {
  const std::size_t count = yardstick_.opponents.size();
  if (count == 0) return std::nullopt;
  const auto finish = [&](std::optional<HallMeasurement> result) {
    battles_.removeWorkFiles();
    return result;
  };
  const bool racing = entryScore && count >= kScreenFrom;
  std::vector<std::string> outputs(count);
  std::vector<std::string> fought;  // the outputs so far, in fighting order
  // The battles' scores so far, each less what warriors measured whole
  // scored on average against the same opponent.
  double total = 0;
  double squares = 0;
  int scored = 0;
  const bool learned = wholeMeasured_ >= kLearnFrom;
  const auto expected = [&](std::size_t i) {
    return learned ? opponentTotals_[i] / wholeMeasured_ : 0.0;
  };
  double expectedWhole = 0;
  for (std::size_t i = 0; i < count; ++i) expectedWhole += expected(i);
  expectedWhole /= static_cast<double>(count);
  for (std::size_t group = 0; group < kGroupOrder.size(); ++group) {
    std::vector<std::size_t> indices;
    for (std::size_t i = kGroupOrder[group]; i < count; i += kGroups) {
      indices.push_back(i);
    }
    if (!fight(indices, warriorPath, outputs)) {
      return finish(std::nullopt);
    }
    if (!racing) continue;
    for (const std::size_t i : indices) {
      fought.push_back(outputs[i]);
      if (const std::optional<float> one = scoreOf({outputs[i]}, warriorName)) {
        const double residual = *one - expected(i);
        total += residual;
        squares += residual * residual;
        ++scored;
      }
    }
    if (!racing || group + 1 == kGroupOrder.size() ||
        std::find(kCheckAfter.begin(), kCheckAfter.end(), group + 1) ==
            kCheckAfter.end() ||
        scored < 2) {
      continue;
    }
    // The most the whole set could plausibly give, from the opponents met
    // so far as a sample of it drawn without replacement.
    const double mean = total / scored;
    const double spread = std::sqrt(
        std::max(0.0, (squares - scored * mean * mean) / (scored - 1)));
    const double unmet = static_cast<double>(count) - scored;
    const double bound =
        expectedWhole + mean +
        kScreenSigmas * spread / std::sqrt(scored) *
            std::sqrt(std::max(0.0, unmet / (static_cast<double>(count) - 1))) +
        kScreenSlack;
    if (bound < *entryScore) {
      const std::optional<float> partial = scoreOf(fought, warriorName);
      if (!partial) return finish(std::nullopt);
      return finish(HallMeasurement{*partial, false, fought.size()});
    }
  }
  const std::optional<float> score = scoreOf(outputs, warriorName);
  if (!score) return finish(std::nullopt);
  learnFrom(outputs, warriorName);
  return finish(HallMeasurement{*score, true, count});
}

void HallMeter::learnFrom(const std::vector<std::string>& outputs,
                          const std::string& warriorName) {
  std::vector<double> scores;
  scores.reserve(outputs.size());
  for (const std::string& output : outputs) {
    const std::optional<float> one = scoreOf({output}, warriorName);
    if (!one) return;
    scores.push_back(*one);
  }
  opponentTotals_.resize(outputs.size());
  for (std::size_t i = 0; i < scores.size(); ++i) {
    opponentTotals_[i] += scores[i];
  }
  ++wholeMeasured_;
}

bool HallMeter::fight(const std::vector<std::size_t>& indices,
                      const std::string& warriorPath,
                      std::vector<std::string>& outputs) {
  if (cancelled_) return false;
  // The opponent of each slot's battle; a slot whose battle has ended takes
  // the next one at once.
  std::vector<std::size_t> opponent(static_cast<std::size_t>(slots_));
  std::size_t next = 0;
  const auto startNext = [&](int slot) {
    if (next >= indices.size()) return;
    opponent[static_cast<std::size_t>(slot)] = indices[next++];
    battles_.startBenchmark(
        slot, warriorPath,
        yardstick_.opponents[opponent[static_cast<std::size_t>(slot)]]);
  };
  for (int slot = 0; slot < slots_; ++slot) startNext(slot);
  while (battles_.inFlight() > 0) {
    const std::optional<FinishedBattle> done = battles_.waitForFinished();
    if (!done || !done->benchmarkOutput) {
      battles_.abortAll();
      return false;
    }
    outputs[opponent[static_cast<std::size_t>(done->slot)]] =
        *done->benchmarkOutput;
    startNext(done->slot);
  }
  return true;
}

std::optional<float> HallMeter::scoreOf(const std::vector<std::string>& outputs,
                                        const std::string& warriorName) const {
  std::string joined;
  for (const std::string& output : outputs) joined += output;
  const std::optional<BenchResult> result =
      buildBenchResult(joined, warriorName, settings_.benchrounds);
  if (!result) return std::nullopt;
  return result->adjustedScore;
}

std::unique_ptr<HallMeter> makeHallMeter(const ProgramContext& ctx,
                                         HallYardstick yardstick, Shell& shell,
                                         const BattlePath& path, int slots,
                                         const std::string& workFile) {
  return std::make_unique<HallMeter>(
      ctx.settings, std::move(yardstick),
      launcherOn(path, ctx, shell, {"", workFile}, true), slots, path.limits);
}

}  // namespace quillora
