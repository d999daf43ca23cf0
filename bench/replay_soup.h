// A copy of a running program's soup that follows its changes, so that the
// battles of its report lines, fought over again in it, meet the same
// warriors: the baselines of the headline (bare battles by direct exec and
// through the shell, their simulation alone, one round on a server) are
// measured on it. The program is paused while the copy catches up.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_route.h"
#include "control/context.h"
#include "platform/fork_server_process.h"
#include "report_reader.h"

namespace quillora::bench {

// Battles of a slice also fought for their simulation cost alone, with
// kManyRounds rounds and with one.
inline constexpr std::size_t kSamplesPerSlice = 8;
inline constexpr int kManyRounds = 1000;

// What the battles of a slice cost fought again.
struct ReplayTimes {
  long long battles = 0;
  double shellSeconds = 0;       // through /bin/sh -c, as the shell path
  double directSeconds = 0;      // the same argument lists by direct exec
  long long inexactBattles = 0;  // that met a later warrior than the run's
  // A sample of them by direct exec with many rounds and with one: their
  // simulation alone, the per-round difference times the rounds; and with
  // one round by direct exec and on a resident server of the bench's own.
  long long sampled = 0;
  double simulationSeconds = 0;
  double directOneRoundSeconds = 0;
  double serverOneRoundSeconds = 0;
};

class ReplaySoup {
 public:
  // Copies the soup of the program in programDirectory into directory.
  ReplaySoup(const Context& ctx, std::string programDirectory,
             std::string directory);

  // Follows the program through lines, in order: the battles of the lines
  // in [timedFrom, timedTo) are fought here, back to back and timed, and
  // every loser's file then takes the content it has in the program's soup
  // now. They are fought twice from the same start: through SystemShell as
  // the battle command lines stand, and by direct exec of the same argument
  // lists (a sample also with many rounds and with one); the order of the
  // two alternates with shellFirst. A cell that loses twice among lines
  // already holds its last child at its first loss, so that a battle it
  // fights in between meets a later warrior than the program's did: such
  // battles are counted as inexact.
  void follow(const std::vector<TimedFight>& lines, std::size_t timedFrom,
              std::size_t timedTo, bool shellFirst, ReplayTimes& times);

  // A battle command line as the shell side ran it.
  const std::string& example() const { return example_; }

 private:
  struct Replay {
    const std::vector<TimedFight>& lines;
    const std::vector<std::string>& losers;
    const std::map<std::string, std::size_t>& lastLoss;
    std::size_t timedFrom;
    std::size_t timedTo;
  };

  std::string pathOf(const std::string& tag) const;
  // One replay from the copy's state at the slice's start, through the
  // shell or by direct exec; inexact battles are counted on the shell's.
  void fight(const Replay& r, bool direct, ReplayTimes& times);

  const Context& ctx_;
  std::string programDirectory_;
  std::string directory_;
  std::string example_;
  ForkServerProcess server_{kSetUpSimulator};
};

}  // namespace quillora::bench
