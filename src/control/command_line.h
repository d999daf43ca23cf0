// The program's command line: the options that choose how and where it runs,
// and the parser that reads them in the manner of the usual Unix tools.
// With no option given the program runs exactly as its settings file says.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/battle_path.h"
#include "engine/breeding_variants.h"

namespace quillora {

struct CommandLineOptions {
  // -C DIR: the working folder to run in ("" for the current one).
  std::string directory;
  // -j N, --jobs N: battles in flight at once in one soup; kJobsAuto (-j
  // auto): one per core the process may use, the hall's share left out.
  int jobs = 1;
  // -q, --quiet: no report line per fight on standard output.
  bool quiet = false;
  // --no-map: run without the map, as with displaysoup no, whatever the
  // settings file says (which stays as it is).
  bool noMap = false;
  // --hall DIR, --hall-size N, --no-hall: the hall of fame of a run.
  std::string hallDir = "hall";
  int hallSize = 20;
  bool hall = true;
  // --hall-bench DIR: the set the hall measures against ("" for the broad
  // set shipped with the program).
  std::string hallBench;
  // --plot [DIR...]: draw the hall's progress chart as a PNG and end; with
  // folders, one chart of the halls of several runs side by side.
  bool plot = false;
  std::vector<std::string> plotDirs;
  // --export N [FILE]: write the hall's N-th warrior as a clean warrior
  // file and end (0: no export; "" for FILE: a name made from the
  // warrior's).
  int exportRank = 0;
  std::string exportFile;
  // --islands: one island soup per MPI rank.
  bool islands = false;
  // --island-logs: islands other than rank 0 write their report lines into
  // their folders' evolve.log.
  bool islandLogs = false;
  // --migrate-every N: fights of an island between two migrants (0: the
  // default).
  long migrateEvery = 0;
  // --battle-timeout SECONDS: how long one battle may take (0: derived from
  // the settings).
  double battleTimeout = 0;
  // --simulator=builtin|pmars|shell (--shell-battles: shell): the path of
  // the battles of the set-up's pmars.
  Simulator simulator = Simulator::kBuiltin;
  // --fight: the arguments after it, pmars's options and two warrior
  // files, for one battle of the built-in simulator.
  std::vector<std::string> fightArguments;
  // True iff one of those options was given: the start-up lines then say
  // which path fights.
  bool simulatorNamed = false;
  // --seed N: the random source seeded with N once the set-up is done, so
  // that a run at -j 1 repeats its fights (none: seeded from the clock).
  std::optional<unsigned> seed;
  // --fights N: each run ends after N fights as if the stop file were
  // deleted (0: no limit).
  long fights = 0;
  // --variant NAME[,NAME]: the breeding variants turned on (none by
  // default).
  BreedingVariants variants;
};

// The exit status of a command line that cannot be used.
inline constexpr int kExitUsage = 2;

inline constexpr int kMaxJobs = 256;
// The jobs value of "-j auto".
inline constexpr int kJobsAuto = 0;
inline constexpr int kMaxHallSize = 100000;
inline constexpr long kMaxMigrateEvery = 1000000000;
inline constexpr double kMaxBattleTimeout = 86400;
inline constexpr long kMaxSeed = 4294967295;
inline constexpr long kMaxFights = 1000000000000;

struct CommandLine {
  // kVariantHelp: --variant help, the list of the breeding variants; kFight:
  // --fight, one battle printed as pmars -b prints it.
  enum class Action {
    kRun,
    kHelp,
    kVersion,
    kVariantHelp,
    kUsageError,
    kFight
  };
  Action action = Action::kRun;
  CommandLineOptions options;
  // For kUsageError: the problem, e.g. "unknown option '--frob'".
  std::string problem;
};

// Reads the arguments that follow the program's name. Options that take a
// value accept it as the next argument or joined to the option ("-j4",
// "--jobs=4"). The first bad argument decides, wherever it stands; else the
// first of --help, --version and --variant help; a later option may override an
// earlier one.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// One option as --help and the manual show it.
struct OptionHelp {
  char shortName = '\0';  // '\0': a long name only
  std::string longName;   // without the dashes: "jobs"
  std::string valueName;  // "N", "DIR"; "": the option takes no value
  std::string text;       // what it does, with its range and default
};
// Every option, in the order --help lists them.
std::vector<OptionHelp> optionHelp();

// The text of --help: what the program does, every option, the exit
// statuses.
std::string helpText();
// The text of --variant help: one line per breeding variant.
std::string variantHelpText();
// The text of --version.
std::string versionText();
// What a usage error prints on standard error: the problem, the usage line
// and where to find more.
std::string usageErrorText(const std::string& problem);

}  // namespace quillora
