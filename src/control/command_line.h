// The program's command line: the options that choose how and where it runs.
// With no option given the program runs exactly as its settings file says.
#pragma once

#include <string>

namespace quillora {

struct CommandLineOptions {
  // -C DIR: the working folder to run in ("" for the current one).
  std::string directory;
  // -j N, --jobs N: battles in flight at once in one soup.
  int jobs = 1;
  // --hall DIR, --hall-size N, --no-hall: the hall of fame of a run.
  std::string hallDir = "hall";
  int hallSize = 20;
  bool hall = true;
  // --plot: draw the hall's progress chart as a PNG and end.
  bool plot = false;
  // --islands: one island soup per MPI rank.
  bool islands = false;
  // --migrate-every N: fights of an island between two migrants (0: the
  // default).
  long migrateEvery = 0;
  // --battle-timeout SECONDS: how long one battle may take (0: derived from
  // the settings).
  double battleTimeout = 0;
};

}  // namespace quillora
