#include "control/islands.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "control/directory_lock.h"
#include "control/evolution_run.h"
#include "control/exit_status.h"
#include "control/fan_out_observer.h"
#include "control/island_observer.h"
#include "control/start_up.h"
#include "platform/append_file.h"
#include "platform/interrupts.h"
#include "platform/line_console.h"
#include "settings/settings_file.h"
#include "settings/settings_validation.h"
#include "tools/hall/hall_keeper.h"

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

// The end of an island that does not start: an error stop of its own is
// raised again for the top to report; the others only refuse.
int refuse(Failure failure) {
  if (failure == Failure::kFileError) throw FileError{};
  if (failure == Failure::kGeneralError) throw GeneralError{};
  return kExitFailure;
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
  printBanner(console);

  // The settings are read once, by rank 0 (which writes the default file
  // where there is none), and handed to every island.
  Context ctx;
  std::string settingsText;
  Failure failure = Failure::kNone;
  if (rank == 0) {
    failure = attempt([&] {
      readSettings(ctx.settings, console);
      return readTextFile(kSettingsFileName, settingsText);
    });
  }
  if (!link.allAgree(failure == Failure::kNone)) return refuse(failure);
  link.broadcast(settingsText);
  if (rank != 0) applySettingsText(settingsText, ctx.settings);

  const std::string workingStopFile = ctx.settings.deletefile;
  DirectoryLock workingLock;
  DirectoryLock islandLock;
  failure = attempt([&] {
    ctx.settings.displaysoup = 0;
    if (!validateSettings(ctx.settings, console)) return false;
    if (!placeInIslandFolder(ctx.settings, folder)) {
      console.print(
          "Islands need a relative soupdir, deletefile and tempbase, not "
          "running.",
          true);
      return false;
    }
    if (rank == 0 && !workingLock.acquire(".")) {
      console.print(kAlreadyRunningMessage, true);
      return false;
    }
    if (!islandLock.acquire(folder)) {
      console.print(folder + " is in use by another run, not running.", true);
      return false;
    }
    removeLeftStopFile(console, ctx.settings.deletefile);
    if (rank == 0) removeLeftStopFile(console, workingStopFile);
    return true;
  });
  if (!link.allAgree(failure == Failure::kNone)) return refuse(failure);

  // Rank 0 first: a test warrior that it creates is there for the others.
  seedIsland(platform.random, platform.clock, rank);
  const auto setUpIsland = [&] {
    if (!setUp(ctx, console, platform.clock, platform.random)) return false;
    if (rank == 0) {
      writeTextFile(workingStopFile,
                    std::string(kStopFileLine) + std::string(kLineEnd));
    }
    return true;
  };
  failure = rank == 0 ? attempt(setUpIsland) : Failure::kNone;
  if (!link.allAgree(failure == Failure::kNone)) return refuse(failure);
  if (rank != 0) failure = attempt(setUpIsland);
  if (!link.allAgree(failure == Failure::kNone)) {
    if (rank == 0) deleteFile(workingStopFile);
    return refuse(failure);
  }

  if (rank == 0) {
    console.print("Don't press any keys while evolving", true);
    console.print("Delete the " + workingStopFile +
                      " file or press ctrl-c to stop evolving.",
                  true);
  } else {
    printStopInstructions(ctx, console);
  }

  IslandOptions islandOptions;
  islandOptions.migrateEvery = options.migrateEvery;
  if (rank == 0) islandOptions.workingStopFile = workingStopFile;
  LineConsole errorOutput(0, 2);
  errorOutput.dropOutputWhenTerminated();
  IslandObserver island(ctx, link, platform.clock, platform.random, errorOutput,
                        islandOptions);
  // Every island enters its best into the one hall of the working folder;
  // rank 0 alone logs the progress, prints its lines and draws the chart.
  // The measuring threads share the cores with the islands.
  std::unique_ptr<HallKeeper> hall;
  if (options.hall) {
    HallOptions hallOptions;
    hallOptions.dir = options.hallDir;
    hallOptions.size = options.hallSize;
    hallOptions.dutyCycle = measuringDutyCycle(
        std::max(1u, std::thread::hardware_concurrency() /
                         static_cast<unsigned>(link.size())));
    hallOptions.plot = rank == 0;
    hallOptions.progressRows = rank == 0;
    hall = std::make_unique<HallKeeper>(ctx, hallOptions,
                                        rank == 0 ? &std::cerr : nullptr);
  }
  FanOutObserver observers{&island, hall.get()};
  RunOptions runOptions;
  runOptions.jobs = options.jobs;
  runOptions.observer = &observers;

  RunEnd end = RunEnd::kHalted;
  try {
    end =
        evolutionRun(ctx, console, platform.shell, platform.random, runOptions);
  } catch (const FileError&) {
    island.leave();
    throw;
  } catch (const GeneralError&) {
    island.leave();
    throw;
  }
  // A run ended by another island, or by the working folder's stop file,
  // still has its own stop file; it goes as after a halt.
  bool cleanedUp = end != RunEnd::kCleanUpFailed;
  for (const std::string& stopFile :
       {ctx.settings.deletefile, rank == 0 ? workingStopFile : std::string()}) {
    if (!stopFile.empty() && canOpenForReading(stopFile)) {
      cleanedUp = deleteFile(stopFile) && cleanedUp;
    }
  }
  console.print("", true);
  island.leave();
  return cleanedUp ? kExitSuccess : kExitFailure;
}

}  // namespace quillora
