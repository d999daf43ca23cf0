#include "hall/hall_meter.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/errors.h"
#include "base/text_file.h"
#include "battle/battle_route.h"
#include "battle/command_lines.h"
#include "battle/process_battle_set.h"
#include "platform/server_battle.h"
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
// How long a waiting battle sleeps before it looks for a cancel.
constexpr int kCancelLookMs = 50;
// How long the simulator may take to answer its first request as a server.
constexpr double kProbeSeconds = 10;

double benchTimeLimit(const Settings& settings) {
  Settings bench = settings;
  bench.rounds = settings.benchrounds;
  return defaultBattleTimeLimit(bench);
}

}  // namespace

HallMeter::HallMeter(const Settings& settings, HallYardstick yardstick,
                     Shell& shell,
                     std::vector<std::unique_ptr<SimulatorServer>> servers,
                     std::vector<std::string> serverOptions)
    : settings_(settings),
      yardstick_(std::move(yardstick)),
      shell_(shell),
      servers_(std::move(servers)),
      serverOptions_(std::move(serverOptions)),
      tryLimitSeconds_(benchTimeLimit(settings) / 2) {
  for (std::size_t i = 0; i < servers_.size(); ++i) {
    timers_.push_back(std::make_unique<TryTimer>());
  }
}

std::optional<HallMeasurement> HallMeter::measure(
    const std::string& warriorPath, const std::string& warriorName,
    const std::string& outputFile, std::optional<float> entryScore) {
  const std::size_t count = yardstick_.opponents.size();
  if (count == 0) return std::nullopt;
  const auto finish = [&](std::optional<HallMeasurement> result) {
    if (!onServer()) deleteFile(outputFile);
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
    if (!fight(indices, warriorPath, outputFile, outputs)) {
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
                      const std::string& outputFile,
                      std::vector<std::string>& outputs) {
  if (cancelled_) return false;
  if (onServer()) return fightOnServers(indices, warriorPath, outputs);
  for (const std::size_t i : indices) {
    if (cancelled_) return false;
    try {
      createNewTextFile(outputFile, "");
    } catch (const FileError&) {
      return false;
    }
    if (!shell_.run(
            benchBattleCommandLine(buildBenchCommand(settings_, warriorPath),
                                   yardstick_.opponents[i], outputFile)) ||
        !readTextFile(outputFile, outputs[i])) {
      return false;
    }
  }
  return true;
}

bool HallMeter::fightOnServers(const std::vector<std::size_t>& indices,
                               const std::string& warriorPath,
                               std::vector<std::string>& outputs) {
  // One battle in flight on each server; a battle still under way when this
  // returns ends with its server.
  std::vector<std::unique_ptr<ServerBattle>> running(servers_.size());
  std::vector<std::size_t> opponent(servers_.size());
  std::size_t next = 0;
  for (;;) {
    bool busy = false;
    for (std::size_t k = 0; k < running.size(); ++k) {
      // A server whose battle has ended takes the next one at once.
      for (;;) {
        if (!running[k] && next < indices.size()) {
          opponent[k] = indices[next++];
          running[k] = std::make_unique<ServerBattle>(
              *servers_[k], *timers_[k],
              serverBattleArguments(serverOptions_, warriorPath,
                                    yardstick_.opponents[opponent[k]]),
              tryLimitSeconds_);
        }
        if (!running[k] || !running[k]->descriptors().empty()) break;
        if (!running[k]->answer()) return false;
        outputs[opponent[k]] = running[k]->answer()->output;
        running[k].reset();
      }
      busy = busy || running[k] != nullptr;
    }
    if (!busy) return true;
    if (cancelled_) return false;
    std::vector<pollfd> watched;
    for (const std::unique_ptr<ServerBattle>& battle : running) {
      if (!battle) continue;
      for (const int fd : battle->descriptors()) {
        watched.push_back({fd, POLLIN, 0});
      }
    }
    ::poll(watched.data(), watched.size(), kCancelLookMs);
    for (const std::unique_ptr<ServerBattle>& battle : running) {
      if (battle) battle->advance();
    }
  }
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

std::unique_ptr<HallMeter> makeHallMeter(const Settings& settings,
                                         HallYardstick yardstick, Shell& shell,
                                         SimulatorServers* servers,
                                         int serverCount) {
  std::vector<std::unique_ptr<SimulatorServer>> made;
  std::vector<std::string> options;
  if (servers != nullptr) {
    if (std::optional<std::vector<std::string>> o = serverBenchOptions(
            settings, servers->commandPath(settings.pmars))) {
      std::unique_ptr<SimulatorServer> probe =
          servers->makeBackground(kSetUpSimulator);
      if (serverAnswers(*probe, {"-b"}, kProbeSeconds)) {
        made.push_back(std::move(probe));
        while (static_cast<int>(made.size()) < serverCount) {
          made.push_back(servers->makeBackground(kSetUpSimulator));
        }
        options = std::move(*o);
      }
    }
  }
  return std::make_unique<HallMeter>(settings, std::move(yardstick), shell,
                                     std::move(made), std::move(options));
}

}  // namespace quillora
