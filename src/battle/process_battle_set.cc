/*
 * Keeps several simulator runs going at once and hands back one finished battle per call. start()
 * launches a run and stores it as a flight; waitForFinished() sleeps until a descriptor is ready
 * or the earliest deadline passes, and lets the ready runs advance. A run without descriptors has
 * ended, and settle() turns it into a report or, in a double-fixed fight, relaunches the same
 * flight with the warriors swapped. A flight leaves flights_ only through settle() or abortAll().
 */
#include "battle/process_battle_set.h"

#include <algorithm>
#include <utility>

#include "platform/descriptor_wait.h"

namespace quillora {
namespace {

// A battle's failure from its run: the command and what it printed.
BattleFailure failureOf(const BattleRun& run, bool timedOut) {
  BattleFailure failure;
  failure.commandLine = run.commandLine;
  failure.timedOut = timedOut;
  // The score text comes first, so a long one can push the error output past the limit.
  if (run.scoreText) failure.output = *run.scoreText;
  failure.output += run.errorOutput;
  if (failure.output.size() > kFailureOutputLimit) {
    failure.output.resize(kFailureOutputLimit);
  }
  return failure;
}

}  // namespace

double defaultBattleTimeLimit(const Settings& settings) {
  // Ten seconds for starting up, and a microsecond per cycle of each
  // warrior in every round: a thousand times what pmars needs.
  const double cycles =
      std::max(0.0f, settings.rounds) * std::max(0.0f, settings.cycles) * 2.0;
  // For 100 rounds of 80000 cycles: 100 * 80000 * 2 = 16 million cycles, so 10 + 16 = 26 seconds.
  // Negative settings count as 0 and leave the 10.
  return 10.0 + cycles * 1e-6;
}

ProcessBattleSet::ProcessBattleSet(const Settings& settings,
                                   BattleLauncher& launcher,
                                   double timeLimitSeconds)
    : settings_(settings),
      launcher_(launcher),
      timeLimit_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(timeLimitSeconds))) {}

ProcessBattleSet::ProcessBattleSet(const Settings& settings,
                                   std::unique_ptr<BattleLauncher> launcher,
                                   double timeLimitSeconds)
    : ProcessBattleSet(settings, *launcher, timeLimitSeconds) {
  // launcher_ already refers to the object; moving the pointer does not move what it points to.
  ownLauncher_ = std::move(launcher);
}

ProcessBattleSet::~ProcessBattleSet() { abortAll(); }

void ProcessBattleSet::start(int slot, const std::string& first,
                             const std::string& second) {
  Flight flight;
  flight.slot = slot;
  flight.first = first;
  flight.second = second;
  launch(flight, first, second);
  // Stored only after the launch, so every flight in the list has a run.
  flights_.push_back(std::move(flight));
}

void ProcessBattleSet::launch(Flight& flight, const std::string& first,
                              const std::string& second) {
  flight.run = launcher_.launch(flight.slot, first, second);
  flight.deadline = Clock::now() + timeLimit_;
}

std::optional<FinishedBattle> ProcessBattleSet::waitForFinished() {
  std::vector<std::vector<int>> owned;  // by flight, for this round
  std::vector<int> fds;
  std::vector<int> ready;
  for (;;) {
    // owned[i] belongs to flights_[i] for the whole round: a flight is erased only on the way out
    // of this function.
    owned.clear();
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
    Clock::time_point earliest = Clock::time_point::max();
    for (std::size_t i = 0; i < flights_.size(); ++i) {
      fds.insert(fds.end(), owned[i].begin(), owned[i].end());
      earliest = std::min(earliest, flights_[i].deadline);
    }
    // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning on 0. A deadline already
    // passed gives 0, and one beyond an hour just takes another round.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(earliest - Clock::now());
    const int timeoutMs = static_cast<int>(
        std::clamp<long long>(left.count(), 0, 60 * 60 * 1000));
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
        // Checked after ready descriptors too, or a simulator that keeps printing could put off
        // every deadline.
        if (std::optional<FinishedBattle> done = endOverdue()) return done;
        break;
    }
  }
}

std::optional<FinishedBattle> ProcessBattleSet::endOverdue() {
  const Clock::time_point now = Clock::now();
  for (std::size_t i = 0; i < flights_.size(); ++i) {
    Flight& flight = flights_[i];
    // A run that ended by itself is left to the next round, where its score still counts although
    // it is late.
    if (flight.deadline > now || flight.run->descriptors().empty()) continue;
    flight.run->kill();
    // Must be set before settle(), which then ignores any score text and starts no swapped run.
    flight.timedOut = true;
    return settle(i);
  }
  return std::nullopt;
}

std::optional<FinishedBattle> ProcessBattleSet::settle(std::size_t index) {
  Flight& flight = flights_[index];
  const BattleRun run = flight.run->finish();
  const std::optional<RunScores> scores =
      flight.timedOut || !run.scoreText
          ? std::nullopt
          : runScoresOf(*run.scoreText, settings_.rounds);
  // Only a first run with scores earns a swapped one; a failed first run is reported at once.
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
  // Built before the erase below, which ends the life of the flight reference.
  if (!done.scores) done.failure = failureOf(run, flight.timedOut);
  flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(index));
  return done;
}

void ProcessBattleSet::abortAll() {
  // All are killed before the first finish(), so that no battle runs on while another is being
  // finished.
  for (Flight& flight : flights_) flight.run->kill();
  for (Flight& flight : flights_) flight.run->finish();
  flights_.clear();
}

}  // namespace quillora
