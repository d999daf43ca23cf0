// The archipelago: one island soup per process of a parallel job (started by
// mpirun), each evolved headless in its own folder island-<rank>/ of the
// working folder with the settings of the working folder's quillora.ini,
// warriors migrating along a ring of islands, and one stop for all.
#pragma once

#include <string>

#include "control/command_line.h"
#include "control/context.h"
#include "platform/message_passing.h"
#include "platform/platform.h"

namespace quillora {

inline constexpr const char* kNoMpiMessage =
    "This build has no MPI support: --islands cannot run.";
inline constexpr const char* kAbsolutePathsMessage =
    "Islands need a relative soupdir, deletefile and tempbase, not running.";
// After the island's folder name.
inline constexpr const char* kFolderInUseMessage =
    " is in use by another run, not running.";
// --islands in a build without MPI: like a usage error, the command line
// asks for what this program cannot do.
inline constexpr int kExitNoMpi = 2;

// "island-<rank>".
std::string islandFolder(int rank);

// Moves an island's soup, stop file and working files into its folder, so
// that no two islands share one. Returns false iff one of soupdir,
// deletefile and tempbase is an absolute path, which every island would
// share.
bool placeInIslandFolder(Settings& settings, const std::string& folder);

// Runs this process's island of the job it was started in and returns its
// exit status: 0 after a run that ended cleanly, 1 when the islands refused
// to start or a run could not clean up; in a build without MPI, prints
// kNoMpiMessage on the platform's console and returns kExitNoMpi. Rank 0
// prints its island's lines on standard output and the archipelago's on
// standard error; the other islands print into their folders' evolve.log.
// The error stops pass to the caller once every other island has been told
// to stop.
int runIslands(Platform& platform, const CommandLineOptions& options);

// runIslands on a given job.
int runIsland(Platform& platform, MessagePassing& link,
              const CommandLineOptions& options);

}  // namespace quillora
