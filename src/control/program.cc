/*
 * Turns a parsed command line into one finished start of the program and its exit status. Islands,
 * charts and exports branch off at once; every other start passes a chain of steps, from the
 * directory lock through settings, checks and set-up to the soup lock, and a failing step ends it
 * with a message. After that the hall, the observers and the run options are built as locals of
 * one function and lent to the menu's actions. They must therefore stay alive, in that function,
 * until the main menu returns.
 */
#include "control/program.h"

#include <iostream>
#include <memory>

#include "base/text_file.h"
#include "battle/battle_path.h"
#include "battle/simulator_check.h"
#include "control/auto_jobs.h"
#include "control/context.h"
#include "control/directory_lock.h"
#include "control/evolution_run.h"
#include "control/fan_out_observer.h"
#include "control/fight_limit.h"
#include "control/hall_summary_line.h"
#include "control/islands.h"
#include "control/main_menu.h"
#include "control/run_battles.h"
#include "control/run_summary.h"
#include "control/start_up.h"
#include "hall/battle_path_meters.h"
#include "hall/hall_keeper.h"
#include "hall/hall_plot.h"
#include "hall/hall_view.h"
#include "hall/measuring_share.h"
#include "hall/progress_log.h"
#include "hall/runs_plot.h"
#include "hall/warrior_export.h"
#include "platform/installed_data.h"
#include "settings/options_menu.h"
#include "settings/settings_file.h"
#include "settings/settings_validation.h"
#include "tools/benchmark.h"
#include "tools/cell_tools.h"

namespace quillora {
namespace {

// Connects the menu's keys to the functions that do the work, handing them the cell under the
// cursor. It owns none of the objects it refers to, and hall_ is null when the run keeps no hall.
class ProgramActions final : public MenuActions {
 public:
  ProgramActions(Context& ctx, Console& console, Platform& platform,
                 const CommandLineOptions& options,
                 const RunOptions& runOptions, HallKeeper* hall)
      : ctx_(ctx),
        console_(console),
        shell_(platform.shell),
        random_(platform.random),
        servers_(platform.servers),
        options_(options),
        runOptions_(runOptions),
        hall_(hall) {}

  RunOutcome evolve() override {
    // Made anew for each run, from the context as it is at that moment, and destroyed when the run
    // returns or throws.
    const std::unique_ptr<BattleSet> battles =
        runBattlesFor(ctx_, shell_, servers_, options_, &random_);
    return evolutionRun(ctx_, console_, random_, *battles, runOptions_);
  }
  // The quillora:: is needed here and below: inside the class the bare name finds the member
  // function, which hides the free one.
  void optionsMenu() override { quillora::optionsMenu(ctx_, console_); }
  bool listCell() override {
    return quillora::listCell(ctx_, cursor(), console_, shell_);
  }
  bool runCell() override {
    return quillora::runCell(ctx_, cursor(), console_, shell_);
  }
  bool benchmarkCell() override {
    return quillora::benchmarkCell(ctx_, cursor(), console_, shell_,
                                   battlePath());
  }
  bool battleCell(char key) override {
    return quillora::battleCell(ctx_, cursor(), console_, shell_, key);
  }
  bool hallView() override {
    // false tells the caller that there was no hall to show.
    if (hall_ == nullptr) return false;
    showHall(ctx_, console_, shell_, battlePath(), hall_->dir(),
             hall_->yardstick());
    return true;
  }
  std::string hallSummary() override {
    return hall_ == nullptr ? "" : namedHallSummary(*hall_);
  }

 private:
  CellPos cursor() const { return {ctx_.cursorX, ctx_.cursorY}; }
  // The path of the battles a key starts, settled as it is pressed.
  BattlePath battlePath() const {
    return battlePathFor(ctx_, servers_, options_.simulator,
                         options_.battleTimeout);
  }

  Context& ctx_;
  Console& console_;
  Shell& shell_;
  RandomSource& random_;
  SimulatorServers* servers_;
  const CommandLineOptions& options_;
  RunOptions runOptions_;
  HallKeeper* hall_;
};

// --plot: the hall's chart drawn as a PNG, and nothing else; with several
// folders, one chart of them all. A run's folder stands for its hall.
int plotHall(Console& console, Shell& shell,
             const CommandLineOptions& options) {
  std::vector<std::string> dirs;
  for (const std::string& dir : options.plotDirs) {
    dirs.push_back(plotHallFolder(dir));
  }
  // With several folders a bad one is named and dropped, and the others are still drawn. With a
  // single folder, further down, the same problem ends the command.
  if (dirs.size() > 1) {
    std::vector<std::string> drawable;
    for (const std::string& dir : dirs) {
      const std::string problem = hallChartProblem(dir);
      if (problem.empty()) {
        drawable.push_back(dir);
      } else {
        console.print("Left out " + dir + ": " + problem, true);
      }
    }
    const RunsPlot plot = plotRuns(shell, drawable, kRunsChartName);
    for (const LeftOutRun& run : plot.leftOut) {
      console.print("Left out " + run.dir + ": " + run.reason, true);
    }
    if (plot.drawn) {
      console.print(std::string("Drew ") + kRunsChartName, true);
      return kExitSuccess;
    }
    // Tells the two causes apart by count. If all the runs handed over were left out, there was
    // nothing to draw; this also covers an empty list, 0 == 0. With two handed over and one left
    // out, a run remained, so the missing chart is put down to gnuplot.
    console.print(plot.leftOut.size() == drawable.size()
                      ? "No chart drawn: no run to draw"
                      : "No chart drawn: gnuplot did not draw it (is it "
                        "installed?)",
                  true);
    return kExitFailure;
  }
  // No folder named means the hall folder of the options, used as it is, without plotHallFolder().
  const std::string dir = dirs.empty() ? options.hallDir : dirs.front();
  const std::string problem = hallChartProblem(dir);
  if (!problem.empty()) {
    console.print("No chart drawn: " + problem, true);
    return kExitFailure;
  }
  // Tested ahead of the drawing, so that an empty log is reported as such and not as a failure of
  // gnuplot.
  if (progressSample(dir, 2).empty()) {
    console.print(
        "No chart drawn: " + dir + "/" + kProgressFileName + " holds no rows",
        true);
    return kExitFailure;
  }
  if (plotProgress(shell, dir)) {
    console.print("Drew " + dir + "/" + kProgressChartName, true);
    return kExitSuccess;
  }
  console.print("No chart drawn: gnuplot did not draw " + dir + "/" +
                    kProgressChartName + " (is it installed?)",
                true);
  return kExitFailure;
}

// --export N [FILE]: the hall's N-th warrior as a file for a hill, and
// nothing else. The author comes from the settings file when there is one,
// which is only read.
int exportWarrior(Console& console, const CommandLineOptions& options) {
  Settings settings;
  std::string text;
  // Without a readable settings file the defaults of Settings stay, and the export goes on.
  if (readTextFile(kSettingsFileName, text)) applySettingsText(text, settings);
  const ExportResult result = exportHallWarrior(
      options.hallDir, options.exportRank, settings, options.exportFile);
  console.print(result.message, true);
  return result.written ? kExitSuccess : kExitFailure;
}

}  // namespace

int runQuillora(Platform& platform, const CommandLineOptions& options) {
  if (options.islands) return runIslands(platform, options);
  Console& console = platform.console;
  // Chart and export return before the lock is taken, so they also work in a folder where a run is
  // going on.
  if (options.plot) return plotHall(console, platform.shell, options);
  if (options.exportRank != 0) return exportWarrior(console, options);
  printBanner(console);
  seedRandom(platform.random, platform.clock);
  platform.shell.runQuietly("break off");

  // Held until the program ends: a second copy started in this directory
  // stops here, before it reads or writes anything.
  DirectoryLock lock;
  if (!lock.acquire(".")) {
    console.print(kAlreadyRunningMessage, true);
    return kExitFailure;
  }

  Context ctx;
  ctx.dataDirs = installedDataDirs();
  readSettings(ctx.settings, console);
  // Set before the settings are validated, so --no-map overrides the file and each later test of
  // displaysoup sees the same value.
  if (options.noMap) ctx.settings.displaysoup = 0;
  // Must come before setUp(), so that faulty settings are refused before the soup folder is made.
  if (!validateSettings(ctx.settings, console)) return kExitFailure;
  // A null probe skips this check. It too stands before setUp(), so a simulator that cannot be run
  // leaves no new soup behind.
  if (platform.probe != nullptr) {
    const std::string problem =
        simulatorsProblem(*platform.probe, ctx.settings);
    if (!problem.empty()) {
      console.printError(problem);
      return kExitFailure;
    }
  }
  if (!setUp(ctx, console, platform.clock, platform.random)) {
    // This copy holds the directory, so no other one made the stop file.
    console.print(kLeftOverStopFileHint, true);
    return kExitFailure;
  }
  // Two copies in different directories may still share a soup folder.
  DirectoryLock soupLock;
  // When the soup folder is the working directory, the first lock already covers it and no second
  // one is taken. This waits until after setUp(), as the folder may not exist earlier on a first
  // start.
  if (!lock.holds(ctx.settings.soupdir) &&
      !soupLock.acquire(ctx.settings.soupdir)) {
    console.print("Quillora is already running on the soup folder " +
                      ctx.settings.soupdir + ", not running.",
                  true);
    return kExitFailure;
  }
  if (ctx.settings.displaysoup != 0 && !platform.terminal) {
    console.print(kNoTerminalMessage, true);
    return kExitFailure;
  }
  // Comes after setUp(), which is given the same random source: seeding here makes the run's draws
  // start from the seed, whatever was drawn before.
  if (options.seed) {
    platform.random.seed(*options.seed);
    console.print("Seed " + std::to_string(*options.seed), true);
  }
  if (options.simulatorNamed) {
    console.print(
        battlePathLine(battlePathFor(ctx, platform.servers, options.simulator,
                                     options.battleTimeout)),
        true);
  }
  printStopInstructions(ctx, console, platform.keyboard);
  // Filled in steps: the clock here, the jobs below, the observer last. ProgramActions takes a
  // copy, so a field set after it is built would never reach a run.
  RunOptions runOptions = runOptionsFor(options);
  runOptions.clock = &platform.clock;
  // kJobsAuto is a marker and not a number of jobs; it must be replaced before measuringServers()
  // reckons with runOptions.jobs.
  if (options.jobs == kJobsAuto) {
    runOptions.jobs = autoJobs(platform.cores, options.hall);
    console.print(autoJobsLine(runOptions.jobs, platform.cores), true);
  }
  // An interrupt during the pause ends the program here, while there is no hall or run to wind up.
  if (!pauseBeforeStart(platform.clock)) return kExitInterrupted;

  const bool headless = ctx.settings.displaysoup == 0;
  // Both stay null without a hall. The observer refers to the hall, so it is declared second and
  // destroyed first.
  std::unique_ptr<HallKeeper> hall;
  std::unique_ptr<HallRunObserver> hallObserver;
  if (options.hall) {
    HallOptions hallOptions;
    hallOptions.dir = options.hallDir;
    hallOptions.size = options.hallSize;
    hallOptions.bench = options.hallBench;
    hallOptions.seed = options.seed;
    hallOptions.dutyCycle =
        measuringDutyCycle(static_cast<unsigned>(platform.cores));
    // Needed only where report lines are printed, that is headless and not quiet, and the terminal
    // is shared; a quiet run has no open report line to end.
    hallOptions.lineEndFirst =
        headless && !options.quiet && platform.sharedTerminal;
    // Headless, standard output keeps its report lines alone.
    hall = std::make_unique<HallKeeper>(
        ctx, hallOptions, ctx.settings.displaysoup == 0 ? &std::cerr : nullptr,
        platform.clock,
        std::make_unique<BattlePathMeters>(
            platform.servers,
            measuringServers(static_cast<unsigned>(platform.cores),
                             runOptions.jobs),
            options.simulator, options.battleTimeout));
    hallObserver =
        std::make_unique<HallRunObserver>(ctx, console, *hall, platform.clock);
  }
  // Zero fights means no limit, and the optional stays empty.
  std::optional<FightLimit> fightLimit;
  if (options.fights > 0) fightLimit.emplace(options.fights);
  // A quiet run tells its fights once, at its end.
  std::unique_ptr<RunSummary> summary;
  if (headless && options.quiet) {
    summary = std::make_unique<RunSummary>(std::cerr, platform.clock);
  }
  // A part that is turned off goes in as a null pointer. The others are pointers to locals, valid
  // until this function ends.
  FanOutObserver observers{hallObserver.get(),
                           fightLimit ? &*fightLimit : nullptr, summary.get()};
  runOptions.observer = &observers;
  ProgramActions actions(ctx, console, platform, options, runOptions,
                         hall.get());
  // The menu's outcome is the exit status. The locks are released as this function is left, by
  // return or by exception.
  return mainMenu(ctx, console, platform.clock, actions);
}

}  // namespace quillora
