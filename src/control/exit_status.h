// The program's exit statuses.
#pragma once

namespace quillora {

inline constexpr int kExitSuccess = 0;
// Refused to start, an error stop, or a run that could not clean up.
inline constexpr int kExitFailure = 1;
// Ended by ctrl-c (or a request to end) outside an evolution run.
inline constexpr int kExitInterrupted = 130;
// A run without the soup shown ended by ctrl-c, SIGTERM or SIGHUP: main ends
// the program by that signal once the run has cleaned up.
inline constexpr int kExitBySignal = -1;

}  // namespace quillora
