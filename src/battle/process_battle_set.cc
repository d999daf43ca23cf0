/*
 * Runs many battles side by side from one calling thread. Each is a Flight, which holds its
 * running battle and deadline from startFlight until settle turns it into a FinishedBattle.
 * waitForFinished sleeps on the descriptors of all flights, advances those that are ready and ends
 * those that are overdue; a flight without descriptors has ended and is settled. A double-fixed
 * battle stays one Flight through both runs, as settle launches the swapped run itself.
 */
#include "battle/process_battle_set.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/descriptor_wait.h"
#include "platform/system_clock.h"

namespace quillora {
namespace {

// How often a wait looks at the cancel flag.
constexpr int kCancelLookMs = 50;

Clock& systemClock() {
  static SystemClock clock;
  return clock;
}

std::int64_t microsOf(double seconds) {
  // The cap of 1e9 seconds gives 1e15 microseconds, which fits the integer and leaves room for
  // adding the current time.
  return static_cast<std::int64_t>(std::min(seconds, 1e9) *
                                   1e6);  // a limit beyond any wait
}

// A battle's failure from its run: the command and what it printed.
BattleFailure failureOf(const BattleRun& run, bool timedOut) {
  BattleFailure failure;
  failure.commandLine = run.commandLine;
  failure.timedOut = timedOut;
  if (run.scoreText) failure.output = *run.scoreText;
  failure.output += run.errorOutput;
  // The limit covers both texts together, score text first: after 4000 bytes of it, only 96 bytes
  // of error output remain.
  if (failure.output.size() > kFailureOutputLimit) {
    failure.output.resize(kFailureOutputLimit);
  }
  return failure;
}

}  // namespace

// For example, 100 rounds of 80000 cycles give 16,000,000 warrior cycles, so 10 + 16 = 26 seconds.
// Negative settings count as 0.
double defaultBattleTimeLimit(const Settings& settings) {
  // Ten seconds for starting up, and a microsecond per cycle of each
  // warrior in every round: a thousand times what pmars needs.
  const double cycles =
      std::max(0.0f, settings.rounds) * std::max(0.0f, settings.cycles) * 2.0;
  return 10.0 + cycles * 1e-6;
}

BattleTimeLimits battleTimeLimits(const Settings& settings,
                                  double battleTimeout) {
  if (battleTimeout > 0) return {battleTimeout, battleTimeout};
  // The default limit is computed from rounds, so the benchmark's rounds are put there in a copy.
  Settings bench = settings;
  bench.rounds = settings.benchrounds;
  return {defaultBattleTimeLimit(settings), defaultBattleTimeLimit(bench)};
}

ProcessBattleSet::ProcessBattleSet(const Settings& settings,
                                   BattleLauncher& launcher,
                                   BattleTimeLimits limits, Clock* clock)
    : settings_(settings),
      launcher_(launcher),
      limits_(limits),
      clock_(clock != nullptr ? *clock : systemClock()) {}

ProcessBattleSet::ProcessBattleSet(const Settings& settings,
                                   std::unique_ptr<BattleLauncher> launcher,
                                   BattleTimeLimits limits)
    : ProcessBattleSet(settings, *launcher, limits) {
  // Moving the pointer leaves the launcher where it is, so launcher_ stays valid. The destructor's
  // abortAll runs before members are destroyed, while the launcher still exists.
  ownLauncher_ = std::move(launcher);
}

ProcessBattleSet::~ProcessBattleSet() { abortAll(); }

void ProcessBattleSet::start(int slot, const std::string& first,
                             const std::string& second) {
  startFlight(slot, BattleKind::kEvolution, first, second);
}

void ProcessBattleSet::startBenchmark(int slot, const std::string& warrior,
                                      const std::string& opponent) {
  startFlight(slot, BattleKind::kBenchmark, warrior, opponent);
}

void ProcessBattleSet::startFlight(int slot, BattleKind kind,
                                   const std::string& first,
                                   const std::string& second) {
  Flight flight;
  flight.slot = slot;
  flight.kind = kind;
  flight.first = first;
  flight.second = second;
  // The flight joins flights_ only after its launch, so a launch that throws leaves no flight
  // without a run.
  launch(flight, first, second);
  flights_.push_back(std::move(flight));
}

void ProcessBattleSet::launch(Flight& flight, const std::string& first,
                              const std::string& second) {
  flight.run = launcher_.launch(flight.slot, flight.kind, first, second);
  // Set at each launch, so the swapped run gets a full time limit of its own.
  flight.deadline =
      clock_.nowMicros() + microsOf(flight.kind == BattleKind::kBenchmark
                                        ? limits_.benchmark
                                        : limits_.evolution);
}

std::optional<FinishedBattle> ProcessBattleSet::fightAlone(
    int slot, const std::string& first, const std::string& second) {
  // A set of its own waits for this battle alone; the flights here run on, but are not looked at
  // until the next waitForFinished.
  ProcessBattleSet alone(settings_, launcher_, limits_, &clock_);
  alone.start(slot, first, second);
  // The set kills the battle on its way out after an interrupt.
  return alone.waitForFinished();
}

std::optional<FinishedBattle> ProcessBattleSet::waitForFinished() {
  std::vector<std::vector<int>> owned;  // by flight, for this round
  std::vector<int> fds;
  std::vector<int> ready;
  for (;;) {
    if (cancel_ != nullptr && *cancel_) return std::nullopt;
    owned.clear();
    // owned[i] must belong to flights_[i]. When settle starts a swapped run, i stays put and the
    // same flight is asked again; this happens at most once per flight, as firstRun is then set.
    for (std::size_t i = 0; i < flights_.size();) {
      std::vector<int> own = flights_[i].run->descriptors();
      if (!own.empty()) {
        owned.push_back(std::move(own));
        ++i;
        continue;
      }
      // Settled in place: a swapped run that has already ended is looked at
      // again at once.
      if (std::optional<FinishedBattle> done = settle(i)) return done;
    }

    fds.clear();
    std::int64_t earliest = INT64_MAX;
    for (std::size_t i = 0; i < flights_.size(); ++i) {
      fds.insert(fds.end(), owned[i].begin(), owned[i].end());
      earliest = std::min(earliest, flights_[i].deadline);
    }
    // Rounded up, so that 1 microsecond left waits 1 ms instead of spinning at 0; 1500 left gives
    // 2 ms. An overdue flight gives a wait of 0.
    const std::int64_t leftMs = (earliest - clock_.nowMicros() + 999) / 1000;
    const int timeoutMs = static_cast<int>(std::clamp<std::int64_t>(
        leftMs, 0, cancel_ != nullptr ? kCancelLookMs : 60 * 60 * 1000));
    switch (waitForDescriptors(fds, timeoutMs, ready)) {
      case DescriptorWait::kInterrupted:
        return std::nullopt;
      case DescriptorWait::kTimedOut:
        if (std::optional<FinishedBattle> done = endOverdue()) return done;
        break;
      case DescriptorWait::kReady:
        for (std::size_t i = 0; i < flights_.size(); ++i) {
          const std::vector<int>& own = owned[i];
          if (std::any_of(own.begin(), own.end(), [&](int fd) {
                return std::find(ready.begin(), ready.end(), fd) != ready.end();
              })) {
            flights_[i].run->advance();
          }
        }
        // Checked here too, or battles that keep becoming ready could hold off another's deadline.
        if (std::optional<FinishedBattle> done = endOverdue()) return done;
        break;
    }
  }
}

std::optional<FinishedBattle> ProcessBattleSet::endOverdue() {
  const std::int64_t now = clock_.nowMicros();
  for (std::size_t i = 0; i < flights_.size(); ++i) {
    Flight& flight = flights_[i];
    // An overdue flight without descriptors has already ended; the next round settles it with its
    // scores, not as timed out.
    if (flight.deadline > now || flight.run->descriptors().empty()) continue;
    flight.run->kill();
    flight.timedOut = true;
    return settle(i);
  }
  return std::nullopt;
}

std::optional<FinishedBattle> ProcessBattleSet::settle(std::size_t index) {
  Flight& flight = flights_[index];
  const BattleRun run = flight.run->finish();
  if (flight.kind == BattleKind::kBenchmark) {
    FinishedBattle done;
    done.slot = flight.slot;
    if (!flight.timedOut && run.scoreText) {
      done.benchmarkOutput = *run.scoreText;
    } else {
      done.failure = failureOf(run, flight.timedOut);
    }
    flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(index));
    return done;
  }
  const std::optional<RunScores> scores =
      flight.timedOut || !run.scoreText
          ? std::nullopt
          : runScoresOf(*run.scoreText, settings_.rounds);
  // A first run without a score skips the swapped run, and its failure is reported at once.
  if (scores && settings_.doublefixed != 0 && !flight.firstRun) {
    flight.firstRun = scores;
    launch(flight, flight.second, flight.first);
    return std::nullopt;
  }
  FinishedBattle done;
  done.slot = flight.slot;
  if (scores) {
    done.scores = flight.firstRun
                      ? battleScoresOf(settings_, *flight.firstRun, scores)
                      : battleScoresOf(settings_, *scores, std::nullopt);
  }
  if (!done.scores) done.failure = failureOf(run, flight.timedOut);
  // Later flights move down one index here, so callers must return the result without using their
  // old indexes.
  flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(index));
  return done;
}

void ProcessBattleSet::abortAll() {
  // All are killed before the first finish, which may block, so that they end together and not one
  // after another.
  for (Flight& flight : flights_) flight.run->kill();
  for (Flight& flight : flights_) flight.run->finish();
  flights_.clear();
}

}  // namespace quillora
