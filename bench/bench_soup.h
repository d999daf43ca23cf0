// Soups for the measurements: a Context on validated settings, as set-up
// leaves it, a soup directory whose every cell holds a random warrior, the
// program's run loop driven in this process, and guards for the process
// state the measurements change.
#pragma once

#include <chrono>
#include <string>

#include "control/context.h"
#include "engine/run_observer.h"
#include "platform/console.h"
#include "platform/random_source.h"
#include "platform/shell.h"
#include "settings/settings.h"

namespace quillora::bench {

// The time of the measurements, read through the program's monotonic clock
// (SystemClock::nowMicros) and shaped as a standard clock.
struct Clock {
  using duration = std::chrono::microseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<Clock>;
  static constexpr bool is_steady = true;
  static time_point now();
};

double secondsBetween(Clock::time_point a, Clock::time_point b);

// The settings as the program has them after reading a default settings
// file, with the soup's size changed.
Settings benchSettings(int xsize, int ysize, bool displaysoup);

// Validates settings and computes every derived value, as set-up does.
// Throws std::runtime_error when the settings fail validation.
Context benchContext(const Settings& settings);

// Writes a random warrior into every cell of ctx's soup (creating the soup
// directory), on several threads for a large soup, and waits until the file
// system has written it out, so that no write-back of the filling runs into
// a measurement. Cell files are relative to the current directory unless
// soupdir is absolute.
void fillSoup(const Context& ctx, unsigned seed);

// The program's run loop on ctx, one battle at a time, until observer asks
// it to stop. Throws std::runtime_error when it ends otherwise.
void evolve(Context& ctx, Console& console, Shell& shell, RandomSource& random,
            RunObserver& observer);
// The same until fights fights have been fought.
void evolveFights(Context& ctx, Console& console, Shell& shell,
                  RandomSource& random, long long fights);

// Sends this process's standard error (and so that of the programs it
// starts) to /dev/null for the lifetime of the guard.
class ScopedQuietStandardError {
 public:
  ScopedQuietStandardError();
  ScopedQuietStandardError(const ScopedQuietStandardError&) = delete;
  ScopedQuietStandardError& operator=(const ScopedQuietStandardError&) = delete;
  ~ScopedQuietStandardError();

 private:
  int saved_;
};

// Waits until the file system holding path has written out what it holds.
void syncFileSystem(const std::string& path);

// Copies every file of directory from into directory to, which is created.
void copyDirectory(const std::string& from, const std::string& to);

}  // namespace quillora::bench
