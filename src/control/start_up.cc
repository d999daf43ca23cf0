#include "control/start_up.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "battle/command_lines.h"
#include "platform/interrupts.h"

namespace quillora {
namespace {

constexpr int kPausePollMilliseconds = 50;

// Returns true iff a new empty file could be created at path, which is then
// deleted again; else stores why not in failure. A file or link left by that
// name is removed first, never written through. Throws GeneralError when the
// new file cannot be deleted.
bool probeFile(const std::string& path, FileError& failure) {
  try {
    createNewTextFile(path, "");
  } catch (FileError& error) {
    failure = std::move(error);
    return false;
  }
  if (!deleteFile(path)) throw GeneralError{path, systemReason(errno)};
  return true;
}

// The soup directory must hold a file; one that cannot is created once (by
// the library, so that no part of soupdir reaches a shell) and probed again.
void prepareSoupDirectory(const Context& ctx, Console& console) {
  const std::string& soupdir = ctx.settings.soupdir;
  const std::string probe = soupdir + kPathSeparator + kProbeFileName;
  FileError failure;
  if (probeFile(probe, failure)) return;
  console.print("Creating " + soupdir + " directory", true);
  std::error_code made;
  std::filesystem::create_directory(soupdir, made);
  if (made) {
    throw GeneralError{"Could not create the folder " + soupdir,
                       made.message()};
  }
  if (!probeFile(probe, failure)) {
    throw GeneralError{failure.file, failure.reason};
  }
}

void prepareTestWarrior(const Context& ctx, Console& console) {
  const std::string& path = ctx.settings.testwarrior;
  if (canOpenForReading(path)) return;
  console.print("Creating test warrior in " + path, true);
  try {
    writeTextFile(path, testWarriorText());
  } catch (const FileError& error) {
    throw GeneralError{error.file, error.reason};
  }
}

void warmUpRandom(RandomSource& random, Clock& clock) {
  const double t = clock.secondsSinceMidnight();
  const long long draws = intOf(100.0 * (2.0 + std::sin(t)));
  for (long long i = 0; i < draws; ++i) random.next();
}

}  // namespace

std::string testWarriorText() {
  std::string text;
  for (const char* line :
       {";redcode", ";name test warrior", ";assert 1", "jmp 0", "end 0"}) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

void printBanner(Console& console, bool clearFirst) {
  if (clearFirst) console.clear();
  for (int i = 0; i < 3; ++i) console.print("", true);
  for (const char* line : kBannerLines) console.print(line, true);
  for (int i = 0; i < 2; ++i) console.print("", true);
}

void seedRandom(RandomSource& random, Clock& clock) {
  // Milliseconds since midnight, so that two starts within one second still
  // get different sequences.
  random.seed(static_cast<unsigned>(
      roundToWhole(clock.secondsSinceMidnight() * 1000.0)));
}

bool setUp(Context& ctx, Console& console, Clock& clock, RandomSource& random) {
  createDisplayCache(ctx);
  prepareSoupDirectory(ctx, console);
  if (ctx.settings.testnew != 0) prepareTestWarrior(ctx, console);
  warmUpRandom(random, clock);
  computeTokenCounts(ctx);
  computeGeometry(ctx);
  computeBattleValues(ctx);
  ctx.cursorX = 1;
  ctx.cursorY = 1;
  if (canOpenForReading(ctx.settings.deletefile)) {
    console.print(ctx.settings.deletefile + " exists, not running.", true);
    return false;
  }
  return true;
}

void printStopInstructions(const Context& ctx, Console& console,
                           bool keyboard) {
  if (!keyboard) {
    console.print(
        "Delete the " + ctx.settings.deletefile + " file to stop evolving.",
        true);
    return;
  }
  console.print("Don't press any keys while evolving", true);
  console.print("Delete the " + ctx.settings.deletefile + " file " +
                    "or press ctrl-c " + "or press Esc " + "to stop evolving.",
                true);
}

bool pauseBeforeStart(Clock& clock) {
  long long t0 = roundToWhole(clock.secondsSinceMidnight());
  for (;;) {
    if (interruptCount() > 0) return false;
    const long long t = roundToWhole(clock.secondsSinceMidnight());
    if (t < t0) t0 = roundToWhole(clock.secondsSinceMidnight());
    if (t > t0 + 3) return true;
    clock.sleepMilliseconds(kPausePollMilliseconds);
  }
}

}  // namespace quillora
