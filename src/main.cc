// Quillora: evolves Core War warriors in a soup of warrior files.
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/errors.h"
#include "battle/battle_route.h"
#include "control/command_line.h"
#include "control/exit_status.h"
#include "control/fight_command.h"
#include "control/line_tracking_console.h"
#include "control/program.h"
#include "platform/fork_server_process.h"
#include "platform/interrupts.h"
#include "platform/mersenne_random.h"
#include "platform/program_listing.h"
#include "platform/shared_terminal.h"
#include "platform/simulator_probe.h"
#include "platform/system_clock.h"
#include "platform/system_shell.h"
#include "platform/terminal_console.h"
#include "platform/usable_cores.h"

namespace {

// The error stop's message, on a line of its own after the full screen has
// given the terminal back, and under it what failed, when that is known.
int stopWith(quillora::TerminalConsole& terminal,
             const quillora::LineTrackingConsole& console, const char* message,
             const std::string& detail) {
  const bool plainLines = !terminal.fullScreen();
  terminal.endFullScreen();
  if (plainLines && !console.atLineStart()) terminal.print("", true);
  terminal.print(message, true);
  if (!detail.empty()) terminal.print(detail, true);
  return quillora::kExitFailure;
}

// --fight: the built-in's battle on standard output, or pmars in this
// process's place for one it leaves to pmars.
int fight(const std::vector<std::string>& arguments) {
  const quillora::FightOutcome outcome = quillora::fightCommand(
      arguments, std::make_unique<quillora::ExecProgramListing>());
  if (outcome.byPmars) {
    std::fflush(stdout);
    quillora::replaceProcessWith(quillora::kSetUpSimulator, arguments);
    std::fputs("quillora: cannot run pmars\n", stderr);
    return quillora::kExitFailure;
  }
  std::fputs(outcome.output.c_str(), stdout);
  return quillora::kExitSuccess;
}

// Reads the command line and enters -C's folder. Returns the exit status
// when the program ends here (help, version, a usage error), -1 when it
// goes on with options.
int readCommandLine(int argc, char** argv,
                    quillora::CommandLineOptions& options) {
  const quillora::CommandLine commandLine = quillora::parseCommandLine(
      std::vector<std::string>(argv + 1, argv + argc));
  switch (commandLine.action) {
    case quillora::CommandLine::Action::kHelp:
      std::fputs(quillora::helpText().c_str(), stdout);
      return quillora::kExitSuccess;
    case quillora::CommandLine::Action::kVariantHelp:
      std::fputs(quillora::variantHelpText().c_str(), stdout);
      return quillora::kExitSuccess;
    case quillora::CommandLine::Action::kVersion:
      std::fputs(quillora::versionText().c_str(), stdout);
      return quillora::kExitSuccess;
    case quillora::CommandLine::Action::kUsageError:
      std::fputs(quillora::usageErrorText(commandLine.problem).c_str(), stderr);
      return quillora::kExitUsage;
    case quillora::CommandLine::Action::kFight:
      return fight(commandLine.options.fightArguments);
    case quillora::CommandLine::Action::kRun:
      break;
  }
  options = commandLine.options;
  if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) {
    const std::string problem = "cannot enter folder '" + options.directory +
                                "': " + std::strerror(errno);
    std::fputs(quillora::usageErrorText(problem).c_str(), stderr);
    return quillora::kExitUsage;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  // Each thread (a battle slot of the built-in simulator, a writer, the
  // hall) would otherwise reserve an allocation arena of its own, 64 MB of
  // address space each: with two, a run at -j 14 takes a sixth of the
  // address space, at the same speed, and fits under a ulimit -v.
  ::mallopt(M_ARENA_MAX, 2);
  // Before anything else, so that a bad command line touches no file.
  quillora::CommandLineOptions options;
  if (const int status = readCommandLine(argc, argv, options); status >= 0) {
    return status;
  }
  quillora::installInterruptHandlers();
  // The common convention: NO_COLOR set to anything but "" asks for no
  // colour.
  const char* const noColour = std::getenv("NO_COLOR");
  quillora::TerminalConsole terminal(noColour == nullptr || *noColour == '\0');
  quillora::LineTrackingConsole console(terminal);
  quillora::SystemShell shell;
  quillora::SystemClock clock;
  quillora::MersenneRandom random;
  quillora::ForkServerProcesses servers;
  quillora::ShellSimulatorProbe probe;
  quillora::Platform platform{console,
                              shell,
                              clock,
                              random,
                              &servers,
                              ::isatty(0) == 1 && ::isatty(1) == 1,
                              &probe,
                              quillora::usableCores(),
                              quillora::outputsShareTerminal(),
                              ::isatty(0) == 1};
  int status = quillora::kExitFailure;
  try {
    status = quillora::runQuillora(platform, options);
  } catch (const quillora::FileError& error) {
    return stopWith(terminal, console, quillora::FileError::kMessage,
                    quillora::errorDetail(error.file, error.reason));
  } catch (const quillora::GeneralError& error) {
    return stopWith(terminal, console, quillora::GeneralError::kMessage,
                    quillora::errorDetail(error.file, error.reason));
  } catch (const std::bad_alloc&) {
    const quillora::GeneralError error =
        quillora::resourceError("get memory", ENOMEM);
    return stopWith(terminal, console, quillora::GeneralError::kMessage,
                    quillora::errorDetail(error.file, error.reason));
  } catch (const std::exception& error) {
    // What the standard library throws where the system refuses (a lock, a
    // thread started without startThread): an error stop, never an abort.
    return stopWith(terminal, console, quillora::GeneralError::kMessage,
                    error.what());
  }
  if (status == quillora::kExitBySignal) {
    terminal.endFullScreen();
    quillora::endBySignal();
  }
  // The program has put the cursor where the map's status row starts: the
  // shell's prompt comes there, under the map, without scrolling it.
  terminal.endFullScreen(quillora::ScreenConsole::CursorAtEnd::kInPlace);
  return status;
}
