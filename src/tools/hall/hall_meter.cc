/*
 * Scores a warrior against a fixed set of opponents. measure runs one or two passes over the set;
 * fight sends each battle to the resident simulator or to the shell, and scoreOf turns the joined
 * battle outputs into one score. makeHallMeter settles the route once, for the meter's life. The
 * cancel flag is looked at before each battle and during server battles. The meter keeps
 * references to the settings and the shell, so both must outlive it.
 */
#include "tools/hall/hall_meter.h"

#include <poll.h>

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

// The first pass takes every this many-th opponent.
constexpr std::size_t kScreenEvery = 5;
// How long a waiting battle sleeps before it looks for a cancel.
constexpr int kCancelLookMs = 50;
// How long the simulator may take to answer its first request as a server.
constexpr double kProbeSeconds = 10;

// The limit has to fit a benchmark battle, so benchrounds stands in for rounds in a copy.
double benchTimeLimit(const Settings& settings) {
  Settings bench = settings;
  bench.rounds = settings.benchrounds;
  return defaultBattleTimeLimit(bench);
}

}  // namespace

HallMeter::HallMeter(const Settings& settings, HallYardstick yardstick,
                     Shell& shell, std::unique_ptr<SimulatorServer> server,
                     std::vector<std::string> serverOptions)
    : settings_(settings),
      yardstick_(std::move(yardstick)),
      shell_(shell),
      server_(std::move(server)),
      serverOptions_(std::move(serverOptions)),
      tryLimitSeconds_(benchTimeLimit(settings) / 2) {}

std::optional<HallMeasurement> HallMeter::measure(
    const std::string& warriorPath, const std::string& warriorName,
    const std::string& outputFile, std::optional<float> entryScore) {
  const std::size_t count = yardstick_.opponents.size();
  if (count == 0) return std::nullopt;
  std::vector<std::string> outputs(count);
  std::vector<bool> fought(count, false);
  // Fights what is still open and stops at the first failure. With 160 opponents, step 5 fights 32
  // (0, 5, 10 and so on), and step 1 later only the other 128.
  const auto fightAll = [&](std::size_t step) {
    for (std::size_t i = 0; i < count; i += step) {
      if (fought[i]) continue;
      std::optional<std::string> output = fight(i, warriorPath, outputFile);
      if (!output) return false;
      outputs[i] = std::move(*output);
      fought[i] = true;
    }
    return true;
  };
  const auto finish = [&](std::optional<HallMeasurement> result) {
    // Only the shell route writes outputFile, so only it has a file to delete; each return after
    // this point goes through here.
    if (!onServer()) deleteFile(outputFile);
    return result;
  };
  if (entryScore && count >= kScreenFrom) {
    if (!fightAll(kScreenEvery)) return finish(std::nullopt);
    std::vector<std::string> firstPass;
    for (std::size_t i = 0; i < count; i += kScreenEvery) {
      firstPass.push_back(outputs[i]);
    }
    const std::optional<float> screen = scoreOf(firstPass, warriorName);
    if (!screen) return finish(std::nullopt);
    // With an entry score of 140 and the margin of 30, a first pass of 109 is screened out and one
    // of 110 goes on.
    if (*screen < *entryScore - kScreenMargin) {
      return finish(HallMeasurement{*screen, false});
    }
  }
  if (!fightAll(1)) return finish(std::nullopt);
  // outputs is filled by opponent number, so the joined text has the same order with or without a
  // first pass.
  const std::optional<float> score = scoreOf(outputs, warriorName);
  if (!score) return finish(std::nullopt);
  return finish(HallMeasurement{*score, true});
}

std::optional<std::string> HallMeter::fight(std::size_t i,
                                            const std::string& warriorPath,
                                            const std::string& outputFile) {
  if (cancelled_) return std::nullopt;
  if (onServer()) return fightOnServer(i, warriorPath);
  try {
    createNewTextFile(outputFile, "");
  } catch (const FileError&) {
    return std::nullopt;
  }
  if (!shell_.run(
          benchBattleCommandLine(buildBenchCommand(settings_, warriorPath),
                                 yardstick_.opponents[i], outputFile))) {
    return std::nullopt;
  }
  std::string output;
  if (!readTextFile(outputFile, output)) return std::nullopt;
  return output;
}

std::optional<std::string> HallMeter::fightOnServer(
    std::size_t i, const std::string& warriorPath) {
  ServerBattle battle(*server_, timer_,
                      serverBattleArguments(serverOptions_, warriorPath,
                                            yardstick_.opponents[i]),
                      tryLimitSeconds_);
  for (;;) {
    const std::vector<int> fds = battle.descriptors();
    // No descriptors left means the battle is over, with or without an answer.
    if (fds.empty()) break;
    if (cancelled_) {
      battle.kill();
      return std::nullopt;
    }
    // The descriptors are asked for anew each round. advance runs after a timeout too, and the 50
    // ms bound lets a cancel be noticed while the simulator is silent.
    std::vector<pollfd> watched;
    for (const int fd : fds) watched.push_back({fd, POLLIN, 0});
    ::poll(watched.data(), watched.size(), kCancelLookMs);
    battle.advance();
  }
  if (!battle.answer()) return std::nullopt;
  return battle.answer()->output;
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
                                         SimulatorServers* servers) {
  std::unique_ptr<SimulatorServer> server;
  std::vector<std::string> options;
  if (servers != nullptr) {
    if (std::optional<std::vector<std::string>> o = serverBenchOptions(
            settings, servers->commandPath(settings.pmars))) {
      std::unique_ptr<SimulatorServer> probe = servers->make(kSetUpSimulator);
      // Asking may take up to 10 s. A server that answers is kept for the battles; when it does
      // not, or servers is null or there are no options, server stays null and the meter uses the
      // shell.
      if (serverAnswers(*probe, {"-b"}, kProbeSeconds)) {
        server = std::move(probe);
        options = std::move(*o);
      }
    }
  }
  return std::make_unique<HallMeter>(settings, std::move(yardstick), shell,
                                     std::move(server), std::move(options));
}

}  // namespace quillora
