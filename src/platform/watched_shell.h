// A command line started as /bin/sh -c <line> in a process group of its
// own and watched while the program does other work: the job of
// SystemShell::start, and of BackgroundShell::start on a helper thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/shell.h"

namespace quillora {

// The first bytes of a job's standard error that it keeps.
inline constexpr std::size_t kWatchedShellErrorLimit = 4096;

// Starts commandLine with standard input from /dev/null and standard error
// into a pipe (the first kWatchedShellErrorLimit bytes kept), SIGINT and
// SIGQUIT at their default actions and no signal blocked. kill() sends
// SIGKILL to the whole group; so does the job's end, to any process the
// command left behind. Returns as soon as the child exists; a shell that
// cannot be executed gives a job that has ended without starting. A fork or
// a pipe that the system refuses throws the resource error that says so.
// From the main thread, standard output is flushed and the active screen
// brought up to date first; fromHelperThread leaves both alone and sets
// SIGTERM and SIGPIPE to their default actions too.
std::unique_ptr<ShellJob> startWatchedShell(const std::string& shellPath,
                                            const std::string& commandLine,
                                            bool fromHelperThread);

}  // namespace quillora
