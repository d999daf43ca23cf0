#include "control/islands.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "battle/simulator_check.h"
#include "control/auto_jobs.h"
#include "control/directory_lock.h"
#include "control/evolution_run.h"
#include "control/exit_status.h"
#include "control/fan_out_observer.h"
#include "control/fight_limit.h"
#include "control/island_cores.h"
#include "control/island_observer.h"
#include "control/island_settings.h"
#include "control/run_battles.h"
#include "control/run_files.h"
#include "control/start_up.h"
#include "hall/battle_path_meters.h"
#include "hall/hall_keeper.h"
#include "hall/measuring_share.h"
#include "platform/append_file.h"
#include "platform/installed_data.h"
#include "platform/interrupts.h"
#include "platform/line_console.h"
#include "platform/usable_cores.h"
#include "settings/settings_file.h"
#include "settings/settings_validation.h"

namespace quillora {
namespace {

// How a step of the start on one island went. Every island learns whether
// all of them may go on before any goes further, so that none waits for
// one that has given up.
enum class Failure { kNone, kRefused, kFileError, kGeneralError };

template <typename Step>
Failure attempt(Step&& step) {
  try {
    return step() ? Failure::kNone : Failure::kRefused;
  } catch (const FileError&) {
    return Failure::kFileError;
  } catch (const GeneralError&) {
    return Failure::kGeneralError;
  }
}

// Returns true iff the step went well on every island. Otherwise this
// island's own error stop, if it had one, is raised again for the top to
// report, and false is returned.
bool allWent(MessagePassing& link, Failure failure) {
  if (link.allAgree(failure == Failure::kNone)) return true;
  if (failure == Failure::kFileError) throw FileError{};
  if (failure == Failure::kGeneralError) throw GeneralError{};
  return false;
}

bool placeIn(std::string& path, const std::string& folder) {
  if (std::filesystem::path(path).is_absolute()) return false;
  path = folder + kPathSeparator + path;
  return true;
}

// A stop file that a run ended by a crash or a kill left behind. The
// caller holds the lock of its folder, so no run is using it.
void removeLeftStopFile(Console& console, const std::string& path) {
  if (!canOpenForReading(path)) return;
  if (deleteFile(path)) {
    console.print("Removed " + path + ", left by a run that was cut short.",
                  true);
  }
}

// Two islands started in the same millisecond must not evolve alike.
void seedIsland(RandomSource& random, Clock& clock, int rank) {
  const auto ms = static_cast<unsigned>(
      roundToWhole(clock.secondsSinceMidnight() * 1000.0));
  random.seed(ms + 7919u * static_cast<unsigned>(rank));
}

// The settings are read once, by rank 0 (which writes the default file
// where there is none), and handed to every island.
bool readSettingsOnce(MessagePassing& link, Console& console,
                      Settings& settings) {
  std::string text;
  Failure failure = Failure::kNone;
  if (link.rank() == 0) {
    failure = attempt([&] {
      readSettings(settings, console);
      return readTextFile(kSettingsFileName, text);
    });
  }
  if (!allWent(link, failure)) return false;
  link.broadcast(text);
  if (link.rank() != 0) applySettingsText(text, settings);
  return true;
}

// Validates the settings and moves the island into its folder, which it
// locks (rank 0 also locks the working folder) before it removes a stop
// file that a killed run left there.
bool claimIslandFolder(MessagePassing& link, Platform& platform,
                       Console& console, Context& ctx,
                       const std::string& folder, DirectoryLock& workingLock,
                       DirectoryLock& islandLock) {
  const bool first = link.rank() == 0;
  const std::string workingStopFile = ctx.settings.deletefile;
  return allWent(link, attempt([&] {
                   ctx.settings.displaysoup = 0;
                   if (!validateSettings(ctx.settings, console)) return false;
                   if (platform.probe != nullptr) {
                     const std::string problem =
                         simulatorsProblem(*platform.probe, ctx.settings);
                     if (!problem.empty()) {
                       console.print(problem, true);
                       return false;
                     }
                   }
                   if (!placeInIslandFolder(ctx.settings, folder)) {
                     console.print(kAbsolutePathsMessage, true);
                     return false;
                   }
                   if (first && !workingLock.acquire(".")) {
                     console.print(kAlreadyRunningMessage, true);
                     return false;
                   }
                   if (!islandLock.acquire(folder)) {
                     console.print(folder + kFolderInUseMessage, true);
                     return false;
                   }
                   removeLeftStopFile(console, ctx.settings.deletefile);
                   if (first) removeLeftStopFile(console, workingStopFile);
                   return true;
                 }));
}

// The set-up of a single run on every island, rank 0 first (a test warrior
// that it creates is there for the others), which also creates the working
// folder's stop file.
bool setUpInOrder(MessagePassing& link, Platform& platform, Console& console,
                  Context& ctx, const std::string& workingStopFile) {
  const bool first = link.rank() == 0;
  seedIsland(platform.random, platform.clock, link.rank());
  const auto setUpIsland = [&] {
    if (!setUp(ctx, console, platform.clock, platform.random)) return false;
    if (first) {
      writeTextFile(workingStopFile,
                    std::string(kStopFileLine) + std::string(kLineEnd));
    }
    return true;
  };
  if (!allWent(link, first ? attempt(setUpIsland) : Failure::kNone)) {
    return false;
  }
  if (!allWent(link, first ? Failure::kNone : attempt(setUpIsland))) {
    if (first) deleteFile(workingStopFile);
    return false;
  }
  return true;
}

// The hall of fame of one island: every island enters its best into the one
// hall of the working folder; rank 0 alone logs the progress, prints its
// lines and draws the chart. The measuring threads share the cores with the
// islands.
std::unique_ptr<HallKeeper> islandHall(const Context& ctx, int rank,
                                       int islandCores,
                                       const CommandLineOptions& options,
                                       Platform& platform) {
  if (!options.hall) return nullptr;
  HallOptions hallOptions;
  hallOptions.dir = options.hallDir;
  hallOptions.size = options.hallSize;
  hallOptions.dutyCycle =
      measuringDutyCycle(static_cast<unsigned>(islandCores));
  hallOptions.plot = rank == 0;
  hallOptions.progressRows = rank == 0;
  hallOptions.bench = options.hallBench;
  hallOptions.seed = options.seed;  // the --seed that repeats them all
  const int slots = measuringServers(static_cast<unsigned>(islandCores),
                                     options.jobs == kJobsAuto
                                         ? autoJobs(islandCores, options.hall)
                                         : options.jobs);
  return std::make_unique<HallKeeper>(
      ctx, hallOptions, rank == 0 ? &std::cerr : nullptr, platform.clock,
      std::make_unique<BattlePathMeters>(
          platform.servers, slots, options.simulator, options.battleTimeout));
}

// The hall of rank 0, told the fights of every island in place of its own.
class ArchipelagoHall final : public RunObserver {
 public:
  ArchipelagoHall(HallKeeper& keeper, const IslandObserver& island)
      : keeper_(keeper), island_(island) {}

  void runStarted() override { keeper_.runStarted(); }
  void childBred(const BredChild& child) override {
    BredChild counted = child;
    counted.fights = island_.archipelagoFights();
    keeper_.childBred(counted);
  }
  bool stopRequested() override { return keeper_.stopRequested(); }
  std::optional<std::string> takeMigrant() override {
    return keeper_.takeMigrant();
  }
  void runEnded() override { keeper_.runEnded(); }

 private:
  HallKeeper& keeper_;
  const IslandObserver& island_;
};

// The run of a started island, to its end and that of every other island.
int evolveIsland(MessagePassing& link, Platform& platform, Console& console,
                 Context& ctx, const std::string& workingStopFile,
                 const CommandLineOptions& options) {
  const bool first = link.rank() == 0;
  IslandOptions islandOptions;
  islandOptions.migrateEvery = options.migrateEvery;
  if (first) islandOptions.workingStopFile = workingStopFile;
  if (first && options.hall) islandOptions.hallDir = options.hallDir;
  LineConsole errorOutput(0, 2);
  errorOutput.dropOutputWhenTerminated();
  IslandObserver island(ctx, link, platform.clock, platform.random, errorOutput,
                        islandOptions);
  // Each island has the cores of the machine divided among the islands;
  // one that its launcher bound to fewer takes its share.
  const std::string widened = widenToHostShare(link.rank());
  if (first && !widened.empty()) errorOutput.print(widened, true);
  const int islandCores = widened.empty()
                              ? std::max(1, platform.cores / link.size())
                              : usableCores();
  const std::unique_ptr<HallKeeper> hall =
      islandHall(ctx, link.rank(), islandCores, options, platform);
  std::optional<FightLimit> fightLimit;
  if (options.fights > 0) fightLimit.emplace(options.fights);
  // Rank 0's hall counts the fights of the whole archipelago, as its rows
  // and its line do.
  std::optional<ArchipelagoHall> counted;
  if (first && hall) counted.emplace(*hall, island);
  FanOutObserver observers{
      &island, counted ? static_cast<RunObserver*>(&*counted) : hall.get(),
      fightLimit ? &*fightLimit : nullptr};
  RunOptions runOptions = runOptionsFor(options);
  runOptions.clock = &platform.clock;
  runOptions.observer = &observers;
  // Quiet islands print no fight, unless the islands but the first are
  // asked for their logs.
  runOptions.quiet = options.quiet && (first || !options.islandLogs);
  if (options.jobs == kJobsAuto) {
    runOptions.jobs = autoJobs(islandCores, options.hall);
    if (first) {
      errorOutput.print(autoJobsLine(runOptions.jobs, islandCores) + " (of " +
                            std::to_string(link.size()) + " islands, each)",
                        true);
    }
  }

  RunEnd end = RunEnd::kHalted;
  try {
    const std::unique_ptr<BattleSet> battles = runBattlesFor(
        ctx, platform.shell, platform.servers, options, &platform.random);
    end = evolutionRun(ctx, console, platform.random, *battles, runOptions).end;
  } catch (const FileError&) {
    island.leave();
    throw;
  } catch (const GeneralError&) {
    island.leave();
    throw;
  } catch (const std::bad_alloc&) {
    island.leave();
    throw;
  }
  // A run ended by another island, or by the working folder's stop file,
  // still has its own stop file; it goes as after a halt.
  bool cleanedUp = end != RunEnd::kCleanUpFailed;
  for (const std::string& stopFile :
       {ctx.settings.deletefile, first ? workingStopFile : std::string()}) {
    if (!stopFile.empty() && canOpenForReading(stopFile)) {
      cleanedUp = deleteFile(stopFile) && cleanedUp;
    }
  }
  console.print("", true);
  island.leave();
  if (!cleanedUp) return kExitFailure;
  // An island that a signal reached itself ends as a program ended by it
  // (130 after ctrl-c), which mpirun passes on when it was not signalled
  // itself; the others end as after their stop file.
  const int signal = interruptCount() > 0 ? lastInterruptSignal() : 0;
  return signal > 0 ? 128 + signal : kExitSuccess;
}

}  // namespace

std::string islandFolder(int rank) { return "island-" + std::to_string(rank); }

bool placeInIslandFolder(Settings& settings, const std::string& folder) {
  return placeIn(settings.soupdir, folder) &&
         placeIn(settings.deletefile, folder) &&
         placeIn(settings.tempbase, folder);
}

int runIslands(Platform& platform, const CommandLineOptions& options) {
  const std::unique_ptr<MessagePassing> link = joinParallelJob();
  if (link == nullptr) {
    platform.console.print(kNoMpiMessage, true);
    return kExitNoMpi;
  }
  ignoreBrokenPipes();
  return runIsland(platform, *link, options);
}

int runIsland(Platform& platform, MessagePassing& link,
              const CommandLineOptions& options) {
  const int rank = link.rank();
  const std::string folder = islandFolder(rank);
  std::error_code ignored;
  std::filesystem::create_directory(folder, ignored);

  // Rank 0 reports on standard output, which mpirun forwards and may stop
  // reading when it ends the job; the others into their folders.
  std::optional<AppendFile> log;
  if (rank != 0) log.emplace(folder + kPathSeparator + "evolve.log");
  LineConsole console(0, rank == 0 ? 1 : log->fd());
  console.dropOutputWhenTerminated();
  // Islands are never shown: mpirun may hand rank 0 a terminal of its own
  // even when its output goes into a log, which a clear would fill with
  // escape codes.
  printBanner(console, false);

  Context ctx;
  // The installed benchmark sets, as a single run finds them.
  ctx.dataDirs = installedDataDirs();
  if (!readSettingsOnce(link, console, ctx.settings)) return kExitFailure;
  if (options.variants.islandSettings) {
    const std::string own = varyIslandSettings(ctx.settings, rank);
    if (!own.empty()) {
      console.print("Island " + std::to_string(rank) + " breeds with " + own,
                    true);
    }
  }
  const std::string workingStopFile = ctx.settings.deletefile;
  DirectoryLock workingLock;
  DirectoryLock islandLock;
  if (!claimIslandFolder(link, platform, console, ctx, folder, workingLock,
                         islandLock) ||
      !setUpInOrder(link, platform, console, ctx, workingStopFile)) {
    return kExitFailure;
  }
  if (options.seed) {
    const unsigned seed = *options.seed + 7919u * static_cast<unsigned>(rank);
    platform.random.seed(seed);
    console.print("Seed " + std::to_string(seed), true);
  }
  if (rank == 0) {
    if (platform.keyboard) {
      console.print("Don't press any keys while evolving", true);
    }
    console.print("Delete the " + workingStopFile + " file" +
                      (platform.keyboard ? " or press ctrl-c" : "") +
                      " to stop evolving.",
                  true);
  } else {
    printStopInstructions(ctx, console, platform.keyboard);
  }
  return evolveIsland(link, platform, console, ctx, workingStopFile, options);
}

}  // namespace quillora
