#include "control/program.h"

#include "control/context.h"
#include "control/directory_lock.h"
#include "control/evolution_run.h"
#include "control/islands.h"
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

  RunEnd evolve() override {
    return evolutionRun(ctx_, console_, shell_, random_, runOptions_);
  }
  void optionsMenu() override { quillora::optionsMenu(ctx_, console_); }
  bool listCell() override {
    return quillora::listCell(ctx_, console_, shell_);
  }
  bool runCell() override { return quillora::runCell(ctx_, console_, shell_); }
  bool benchmarkCell() override {
    return quillora::benchmarkCell(ctx_, console_, shell_);
  }
  bool battleCell(char key) override {
    return quillora::battleCell(ctx_, console_, shell_, key);
  }

 private:
  Context& ctx_;
  Console& console_;
  Shell& shell_;
  RandomSource& random_;
  RunOptions runOptions_;
};

}  // namespace

int runQuillora(Platform& platform, const CommandLineOptions& options) {
  if (options.islands) return runIslands(platform, options);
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
    return kExitFailure;
  }
  printStopInstructions(ctx, console);
  if (!pauseBeforeStart(platform.clock)) return kExitInterrupted;

  RunOptions runOptions;
  runOptions.jobs = options.jobs;
  ProgramActions actions(ctx, console, platform.shell, platform.random,
                         runOptions);
  return mainMenu(ctx, console, platform.clock, actions);
}

}  // namespace quillora
