// The program's entry below main: start-up, set-up and the main menu, on the
// platform objects that main creates.
#pragma once

#include "control/command_line.h"
#include "control/exit_status.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random_source.h"
#include "platform/shell.h"
#include "platform/simulator_server.h"

namespace quillora {

inline constexpr const char* kAlreadyRunningMessage =
    "Quillora is already running in this directory, not running.";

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
};

// Runs the program in the current directory and returns its exit status: 0
// after Q or the end of a run without the soup shown, non-zero when it
// refused to start (settings that fail validation, a stop file, another copy
// running in the same directory) or was ended by ctrl-c outside a run. The
// error stops (FileError, GeneralError) pass to the caller.
int runQuillora(Platform& platform, const CommandLineOptions& options = {});

}  // namespace quillora
