/*
 * Times a slice of a running program's battles again in a private copy of its soup. follow notes
 * the losers and their starting texts, then has fight walk the same lines twice, once per route,
 * restoring those texts in between. Every line, timed or not, brings its loser's file up to date,
 * so the copy is carried over from one call to the next and needs each line in order. Cell paths
 * are relative to the copy, which is the current directory meanwhile, so programDirectory_ must
 * resolve from there too.
 */
#include "replay_soup.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/text_file.h"
#include "battle/battle_route.h"
#include "battle/command_lines.h"
#include "platform/server_battle.h"
#include "platform/system_shell.h"
#include "soup/cell_naming.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

// The bare battle: pmars with arguments by direct exec, its output into
// scoreFile. Returns the seconds it took.
double directExecSeconds(const std::vector<std::string>& arguments,
                         const std::string& scoreFile) {
  QuilloraProcess::Command pmars{{kSetUpSimulator}};
  pmars.words.insert(pmars.words.end(), arguments.begin(), arguments.end());
  const Clock::time_point start = Clock::now();
  if (runToEnd(pmars, scoreFile) < 0) {
    throw std::runtime_error("cannot start pmars");
  }
  return secondsBetween(start, Clock::now());
}

// The same battle on a resident server: the seconds until its answer.
double serverSeconds(SimulatorServer& server,
                     const std::vector<std::string>& arguments) {
  const Clock::time_point start = Clock::now();
  if (!serverAnswers(server, arguments, 60)) {
    throw std::runtime_error("the pmars server gave no answer");
  }
  return secondsBetween(start, Clock::now());
}

// The battle through the shell, as the program's shell path runs it.
double shellSeconds(Shell& shell, const std::string& commandLine) {
  const Clock::time_point start = Clock::now();
  shell.run(commandLine);
  return secondsBetween(start, Clock::now());
}

// arguments with the value after "-r" replaced by rounds.
std::vector<std::string> withRounds(std::vector<std::string> arguments,
                                    int rounds) {
  const auto r = std::find(arguments.begin(), arguments.end(), "-r");
  // The end test comes first because r + 1 may not be formed from the end iterator. An "-r"
  // without a value is refused too.
  if (r == arguments.end() || r + 1 == arguments.end()) {
    throw std::runtime_error("no -r in the battle's arguments");
  }
  *(r + 1) = std::to_string(rounds);
  return arguments;
}

std::string textOf(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) {
    throw std::runtime_error("cannot read " + path);
  }
  return text;
}

// True iff the cell lost before line k among these lines and loses again
// after it, so that its copy already holds the later child.
bool changesLater(const std::string& cell, std::size_t k,
                  const std::map<std::string, std::size_t>& lostAt,
                  const std::map<std::string, std::size_t>& lastLoss) {
  return lostAt.count(cell) != 0 && lastLoss.at(cell) > k;
}

}  // namespace

ReplaySoup::ReplaySoup(const Context& ctx, std::string programDirectory,
                       std::string directory)
    : ctx_(ctx),
      programDirectory_(std::move(programDirectory)),
      directory_(std::move(directory)) {
  // Uses the members because the parameters have been moved from. The soup keeps its relative
  // path, so one result of pathOf names the same cell in both directories.
  copyDirectory(programDirectory_ + "/" + ctx.settings.soupdir,
                directory_ + "/" + ctx.settings.soupdir);
}

void ReplaySoup::follow(const std::vector<TimedFight>& lines,
                        std::size_t timedFrom, std::size_t timedTo,
                        bool shellFirst, ReplayTimes& times) {
  ScopedCurrentDirectory inside(directory_);
  std::vector<std::string> losers;
  std::map<std::string, std::size_t> lastLoss;
  std::map<std::string, std::string> startTexts;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    losers.push_back(pathOf(lines[k].fight.loser));
    lastLoss[losers.back()] = k;
    if (startTexts.count(losers.back()) == 0) {
      startTexts[losers.back()] = textOf(losers.back());
    }
  }
  // Holds references to the locals above, so it must not outlive this call.
  const Replay replay{lines, losers, lastLoss, timedFrom, timedTo};
  fight(replay, !shellFirst, times);
  // The first pass left the losers' files with their latest texts; without this the second pass
  // would meet different warriors. The second pass is not undone, which leaves the copy ready for
  // the next slice.
  for (const auto& [path, text] : startTexts) overwriteTextFile(path, text);
  fight(replay, shellFirst, times);
}

std::string ReplaySoup::pathOf(const std::string& tag) const {
  const TagPair cell = parseCellTag(ctx_, tag);
  return cellPath(ctx_, cell.second, cell.first);
}

void ReplaySoup::fight(const Replay& r, bool direct, ReplayTimes& times) {
  std::map<std::string, std::size_t> lostAt;  // first loss among lines
  ScopedQuietStandardError quiet;
  SystemShell shell;
  // At least 1, so that the remainder below never divides by zero. A slice of 100 gives 12 and
  // samples 9 battles, at offsets 0 to 96; a slice of 5 samples each one.
  const std::size_t sampleEvery =
      std::max<std::size_t>(1, (r.timedTo - r.timedFrom) / kSamplesPerSlice);
  const std::optional<std::vector<std::string>> options =
      serverBattleOptions(ctx_.settings, ctx_.battlecmd, kSetUpSimulator);
  if (!options) throw std::runtime_error("not the ordinary battle command");
  for (std::size_t k = 0; k < r.lines.size(); ++k) {
    if (k >= r.timedFrom && k < r.timedTo) {
      const std::string first = pathOf(r.lines[k].fight.first);
      const std::string second = pathOf(r.lines[k].fight.second);
      const std::vector<std::string> arguments =
          serverBattleArguments(*options, first, second);
      if (direct) {
        times.directSeconds += directExecSeconds(arguments, ctx_.scoreFile);
        if ((k - r.timedFrom) % sampleEvery == 0) {
          const double many = directExecSeconds(
              withRounds(arguments, kManyRounds), ctx_.scoreFile);
          const double one =
              directExecSeconds(withRounds(arguments, 1), ctx_.scoreFile);
          // The difference cancels the cost of starting pmars. With 22 ms and 2 ms, 20 ms over 999
          // rounds times 100 rounds is about 2 ms of simulation.
          times.simulationSeconds +=
              (many - one) / (kManyRounds - 1) * ctx_.settings.rounds;
          times.directOneRoundSeconds += one;
          times.serverOneRoundSeconds +=
              serverSeconds(server_, withRounds(arguments, 1));
          ++times.sampled;
        }
      } else {
        // Counted in the shell pass alone, since the direct pass meets the same warriors and would
        // double the count. A battle counts once even if both fighters qualify.
        if (changesLater(first, k, lostAt, r.lastLoss) ||
            changesLater(second, k, lostAt, r.lastLoss)) {
          ++times.inexactBattles;
        }
        ++times.battles;
        example_ =
            battleCommandLine(ctx_.battlecmd, first, second, ctx_.scoreFile);
        times.shellSeconds += shellSeconds(shell, example_);
      }
    }
    // Comes after the battle, which has to be fought before its loser is replaced. emplace keeps
    // the first loss when a cell loses again. The file copying stays outside the timed calls.
    lostAt.emplace(r.losers[k], k);
    overwriteTextFile(r.losers[k],
                      textOf(programDirectory_ + "/" + r.losers[k]));
  }
}

}  // namespace quillora::bench
