// The program's entry below main: start-up, set-up and the main menu, on the
// platform objects that main creates.
#pragma once

#include "control/command_line.h"
#include "control/exit_status.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random_source.h"
#include "platform/shell.h"
#include "platform/simulator_probe.h"
#include "platform/simulator_server.h"
#include "platform/usable_cores.h"

namespace quillora {

inline constexpr const char* kAlreadyRunningMessage =
    "Quillora is already running in this directory, not running.";
// Under "<deletefile> exists, not running." when this copy holds the
// directory, so that the stop file can only be one left by a run that
// never ended.
inline constexpr const char* kLeftOverStopFileHint =
    "No other Quillora is running here: the stop file was left by a run that "
    "did not end. Delete it to start.";
inline constexpr const char* kNoTerminalMessage =
    "displaysoup yes needs a terminal for input and output: set displaysoup "
    "no in the settings file for a headless run.";

struct Platform {
  // Plain lines at first (start-up, a run without the soup shown); the menu
  // switches it to its full screen when the soup is shown.
  Console& console;
  Shell& shell;
  Clock& clock;
  RandomSource& random;
  // Resident simulators for the ordinary battle command; nullptr: every
  // battle through the shell.
  SimulatorServers* servers = nullptr;
  // Standard input and output are both a terminal.
  bool terminal = true;
  // Asks the simulators whether they answer before anything is written;
  // nullptr: no such check.
  SimulatorProbe* probe = nullptr;
  // The cores this process may use, for -j auto and the hall's share.
  int cores = usableCores();
  // Standard output and error are one terminal (headless progress lines then
  // begin with their line end, after a report line left open).
  bool sharedTerminal = false;
};

// Runs the program in the current directory and returns its exit status: 0
// after Q or the end of a run without the soup shown, non-zero when it
// refused to start (settings that fail validation, a stop file, another copy
// running in the same directory or on the same soup folder, the soup to be
// shown without a terminal) or was ended by ctrl-c outside a run, and
// kExitBySignal when ctrl-c, SIGTERM or SIGHUP ended a run without the soup
// shown. The error stops (FileError, GeneralError) and std::bad_alloc pass
// to the caller, once the stop file and the working files of a run they
// ended are removed.
int runQuillora(Platform& platform, const CommandLineOptions& options = {});

}  // namespace quillora
