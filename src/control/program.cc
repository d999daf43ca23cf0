#include "control/program.h"

#include "control/context.h"
#include "control/directory_lock.h"
#include "control/evolution_run.h"
#include "control/main_menu.h"
#include "control/start_up.h"
#include "settings/options_menu.h"
#include "settings/settings_file.h"
#include "settings/settings_validation.h"
#include "tools/benchmark.h"
#include "tools/cell_tools.h"

namespace quillora {
namespace {

class ProgramActions final : public MenuActions {
 public:
  ProgramActions(Context& ctx, Console& console, Shell& shell,
                 RandomSource& random, const RunOptions& runOptions)
      : ctx_(ctx),
        console_(console),
        shell_(shell),
        random_(random),
        runOptions_(runOptions) {}

  RunOutcome evolve() override {
    return evolutionRun(ctx_, console_, shell_, random_, runOptions_);
  }
  void optionsMenu() override { quillora::optionsMenu(ctx_, console_); }
  bool listCell() override {
    return quillora::listCell(ctx_, cursor(), console_, shell_);
  }
  bool runCell() override {
    return quillora::runCell(ctx_, cursor(), console_, shell_);
  }
  bool benchmarkCell() override {
    return quillora::benchmarkCell(ctx_, cursor(), console_, shell_);
  }
  bool battleCell(char key) override {
    return quillora::battleCell(ctx_, cursor(), console_, shell_, key);
  }

 private:
  CellPos cursor() const { return {ctx_.cursorX, ctx_.cursorY}; }

  Context& ctx_;
  Console& console_;
  Shell& shell_;
  RandomSource& random_;
  RunOptions runOptions_;
};

}  // namespace

int runQuillora(Platform& platform, const CommandLineOptions& options) {
  Console& console = platform.console;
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
  readSettings(ctx.settings, console);
  if (!validateSettings(ctx.settings, console)) return kExitFailure;
  if (!setUp(ctx, console, platform.clock, platform.random)) {
    // This copy holds the directory, so no other one made the stop file.
    console.print(kLeftOverStopFileHint, true);
    return kExitFailure;
  }
  // Two copies in different directories may still share a soup folder.
  DirectoryLock soupLock;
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
  printStopInstructions(ctx, console);
  if (!pauseBeforeStart(platform.clock)) return kExitInterrupted;

  RunOptions runOptions;
  runOptions.jobs = options.jobs;
  runOptions.battleTimeout = options.battleTimeout;
  ProgramActions actions(ctx, console, platform.shell, platform.random,
                         runOptions);
  return mainMenu(ctx, console, platform.clock, actions);
}

}  // namespace quillora
