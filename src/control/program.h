// The program's entry below main: start-up, set-up and the main menu, on the
// platform objects that main creates.
#pragma once

#include "control/command_line.h"
#include "control/directory_lock.h"
#include "control/exit_status.h"
#include "platform/platform.h"

namespace quillora {

// Under "<deletefile> exists, not running." when this copy holds the
// directory, so that the stop file can only be one left by a run that
// never ended.
inline constexpr const char* kLeftOverStopFileHint =
    "No other Quillora is running here: the stop file was left by a run that "
    "did not end. Delete it to start.";
inline constexpr const char* kNoTerminalMessage =
    "displaysoup yes needs a terminal for input and output: run with "
    "--no-map, or set displaysoup no in the settings file, for a headless "
    "run.";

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
