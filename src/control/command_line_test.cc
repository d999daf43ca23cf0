/*
 * Checks the command line at two levels. The CommandLineTest cases call parseCommandLine directly
 * and compare its action, options or problem text with tables of argument lists. The
 * CommandLineProgramTest cases start the real program through runProgram, which hands back an
 * Outcome with the exit status and both output streams. They also look at the folder the program
 * ran in, because help, version and usage errors must leave nothing behind there. Expected texts
 * come partly from the same functions the program uses, such as helpText, and partly from literals
 * that pin the exact wording.
 */
#include "control/command_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

using Action = CommandLine::Action;

// Every option, in each of the forms a value may take.
TEST(CommandLineTest, ReadsEveryOption) {
  // A whole set of options is expected, not just the one changed, so a case also fails when its
  // arguments disturb some other compared field.
  struct Case {
    std::vector<std::string> arguments;
    CommandLineOptions expected;
  };
  // Starts from the default options, lets the case change its own copy and returns that copy. The
  // parameter is auto because each lambda in the table has a type of its own, and those lambdas
  // take auto& so that their change reaches the local object.
  auto with = [](auto change) {
    CommandLineOptions options;
    change(options);
    return options;
  };
  // The first row, with no arguments, must give the plain defaults. Several rows sit on the ends
  // of a range, such as -j 1 and -j 256, to show that both limits are themselves accepted.
  const Case cases[] = {
      {{}, {}},
      {{"-C", "soups/a"}, with([](auto& o) { o.directory = "soups/a"; })},
      {{"-Csoups"}, with([](auto& o) { o.directory = "soups"; })},
      {{"--directory=x y"}, with([](auto& o) { o.directory = "x y"; })},
      {{"-j", "4"}, with([](auto& o) { o.jobs = 4; })},
      {{"-j4"}, with([](auto& o) { o.jobs = 4; })},
      {{"--jobs", "4"}, with([](auto& o) { o.jobs = 4; })},
      {{"--jobs=4"}, with([](auto& o) { o.jobs = 4; })},
      {{"-j", "1"}, with([](auto& o) { o.jobs = 1; })},
      {{"-j", "256"}, with([](auto& o) { o.jobs = 256; })},
      {{"-j", "auto"}, with([](auto& o) { o.jobs = kJobsAuto; })},
      {{"--jobs=auto"}, with([](auto& o) { o.jobs = kJobsAuto; })},
      {{"-q"}, with([](auto& o) { o.quiet = true; })},
      {{"--quiet"}, with([](auto& o) { o.quiet = true; })},
      {{"--island-logs"}, with([](auto& o) { o.islandLogs = true; })},
      {{"--no-map"}, with([](auto& o) { o.noMap = true; })},
      {{"--plot", "a", "b c"}, with([](auto& o) {
         // Arguments that are not options are taken as folders here, in the order given, and one
         // with a space in it stays whole.
         o.plot = true;
         o.plotDirs = {"a", "b c"};
       })},
      {{"a", "--plot"}, with([](auto& o) {
         // The folder comes before --plot, so the parser cannot refuse a bare argument on sight:
         // whether it is allowed may depend on an option further on. Without such an option, as
         // with "soup" in the table of problems below, it is an error.
         o.plot = true;
         o.plotDirs = {"a"};
       })},
      {{"--export", "3"}, with([](auto& o) { o.exportRank = 3; })},
      {{"--export=1", "best.red"}, with([](auto& o) {
         // With --export the bare argument is the file name instead of a folder. Only one is
         // taken: a second one is refused as unexpected in the table of problems below.
         o.exportRank = 1;
         o.exportFile = "best.red";
       })},
      {{"--hall", "best"}, with([](auto& o) { o.hallDir = "best"; })},
      {{"--hall=/tmp/h"}, with([](auto& o) { o.hallDir = "/tmp/h"; })},
      {{"--hall-size", "5"}, with([](auto& o) { o.hallSize = 5; })},
      {{"--hall-size=100000"}, with([](auto& o) { o.hallSize = 100000; })},
      {{"--no-hall"}, with([](auto& o) { o.hall = false; })},
      {{"--hall-bench", "zoo"}, with([](auto& o) { o.hallBench = "zoo"; })},
      {{"--hall-bench=/s/z"}, with([](auto& o) { o.hallBench = "/s/z"; })},
      {{"--plot"}, with([](auto& o) { o.plot = true; })},
      {{"--islands"}, with([](auto& o) { o.islands = true; })},
      {{"--shell-battles"}, with([](auto& o) {
         // --shell-battles must give exactly what --simulator=shell gives, the simulatorNamed mark
         // included.
         o.simulator = Simulator::kShell;
         o.simulatorNamed = true;
       })},
      {{"--simulator=shell"}, with([](auto& o) {
         o.simulator = Simulator::kShell;
         o.simulatorNamed = true;
       })},
      {{"--simulator", "pmars"}, with([](auto& o) {
         o.simulator = Simulator::kPmars;
         o.simulatorNamed = true;
       })},
      {{"--simulator=builtin"}, with([](auto& o) { o.simulatorNamed = true; })},
      {{"--migrate-every", "500"}, with([](auto& o) { o.migrateEvery = 500; })},
      {{"--migrate-every=1"}, with([](auto& o) { o.migrateEvery = 1; })},
      {{"--battle-timeout", "2.5"},
       with([](auto& o) { o.battleTimeout = 2.5; })},
      {{"--battle-timeout=30"}, with([](auto& o) { o.battleTimeout = 30; })},
      {{"--battle-timeout", "1e-3"},
       with([](auto& o) { o.battleTimeout = 0.001; })},
      {{"--seed", "0"}, with([](auto& o) { o.seed = 0u; })},
      {{"--seed=4294967295"}, with([](auto& o) { o.seed = 4294967295u; })},
      {{"--fights", "1"}, with([](auto& o) { o.fights = 1; })},
      {{"--fights=1000000000000"},
       with([](auto& o) { o.fights = 1000000000000; })},
      {{"--variant", "close-rounds"},
       with([](auto& o) { o.variants.closeRounds = true; })},
      {{"--variant=archive-opponents,tournament,adaptive-mutation"},
       with([](auto& o) {
         // One comma-separated list turns on all the variants it names.
         o.variants.archiveOpponents = true;
         o.variants.tournament = true;
         o.variants.adaptiveMutation = true;
       })},
      // Repeated, and a name twice.
      {{"--variant", "yardstick-opponents", "--variant=yardstick-judge",
        "--variant", "yardstick-judge"},
       with([](auto& o) {
         // Variants add up over repeated options, unlike -j, where the later value replaces the
         // earlier. Naming yardstick-judge twice leaves it on and is no error.
         o.variants.yardstickOpponents = true;
         o.variants.yardstickJudge = true;
       })},
      // A value that looks like an option is still the value.
      {{"-C", "-j"}, with([](auto& o) { o.directory = "-j"; })},
      // The later of two settings wins.
      {{"-j", "2", "--jobs=3"}, with([](auto& o) { o.jobs = 3; })},
      {{"-j", "4", "-j", "5"}, with([](auto& o) { o.jobs = 5; })},
      {{"--hall", "a", "--hall=b"}, with([](auto& o) { o.hallDir = "b"; })},
      {{"--islands", "-j8", "-C", "d", "--no-hall", "--migrate-every", "9"},
       with([](auto& o) {
         // A mix of flags, a joined value and separate values, to show that each option takes up
         // only its own arguments: -C takes "d", and --no-hall after it is still read as an
         // option.
         o.islands = true;
         o.jobs = 8;
         o.directory = "d";
         o.hall = false;
         o.migrateEvery = 9;
       })},
  };
  for (const Case& c : cases) {
    // The arguments joined by spaces, so that a failure message tells which row of the table it
    // belongs to.
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = parseCommandLine(c.arguments);
    // ASSERT rather than EXPECT: if the parse was refused, comparing the options would only add
    // noise. It leaves the whole test, so the rows after the failing one are not run; the parser's
    // problem text is printed with the failure.
    ASSERT_EQ(line.action, Action::kRun) << line.problem;
    const CommandLineOptions& got = line.options;
    const CommandLineOptions& want = c.expected;
    // The options are compared field by field, so a new field of CommandLineOptions takes part
    // only once it has a line of its own here.
    EXPECT_EQ(got.directory, want.directory);
    EXPECT_EQ(got.jobs, want.jobs);
    EXPECT_EQ(got.hallDir, want.hallDir);
    EXPECT_EQ(got.hallSize, want.hallSize);
    EXPECT_EQ(got.hall, want.hall);
    EXPECT_EQ(got.hallBench, want.hallBench);
    EXPECT_EQ(got.plot, want.plot);
    EXPECT_EQ(got.islands, want.islands);
    EXPECT_EQ(got.migrateEvery, want.migrateEvery);
    // Compared as doubles within a few units in the last place, since the value has been converted
    // from text, for example "1e-3" against the literal 0.001.
    EXPECT_DOUBLE_EQ(got.battleTimeout, want.battleTimeout);
    EXPECT_EQ(got.simulator, want.simulator);
    EXPECT_EQ(got.simulatorNamed, want.simulatorNamed);
    EXPECT_EQ(got.quiet, want.quiet);
    EXPECT_EQ(got.noMap, want.noMap);
    EXPECT_EQ(got.islandLogs, want.islandLogs);
    EXPECT_EQ(got.plotDirs, want.plotDirs);
    EXPECT_EQ(got.exportRank, want.exportRank);
    EXPECT_EQ(got.exportFile, want.exportFile);
    // Compares the optionals themselves: a seed of 0 differs from no seed at all, so --seed 0 must
    // not be mistaken for the default.
    EXPECT_EQ(got.seed, want.seed);
    EXPECT_EQ(got.fights, want.fights);
    EXPECT_EQ(got.variants, want.variants);
  }
}

// The parser has to read on after --help or --version, since a bad argument behind them still
// wins: --help -j 0 is a usage error. Among good arguments the first of these requests decides, so
// --version --help shows the version.
TEST(CommandLineTest, HelpAndVersionEndTheProgramWhereTheyStand) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
  };
  // Inside a --variant list, help may stand after other names, but the whole list must be valid:
  // "tournament,help" asks for the list of variants, while "help,frob" is an error although help
  // comes first.
  const Case cases[] = {
      {{"--help"}, Action::kHelp},
      {{"-h"}, Action::kHelp},
      {{"-j", "4", "--help"}, Action::kHelp},
      {{"--help", "--bogus"}, Action::kUsageError},
      {{"--version", "--frob"}, Action::kUsageError},
      {{"--help", "-j", "0"}, Action::kUsageError},
      {{"--version"}, Action::kVersion},
      {{"--version", "--help"}, Action::kVersion},
      {{"--bogus", "--help"}, Action::kUsageError},
      {{"--variant", "help"}, Action::kVariantHelp},
      {{"--variant=tournament,help"}, Action::kVariantHelp},
      {{"--variant", "help", "--help"}, Action::kVariantHelp},
      {{"--version", "--variant", "help"}, Action::kVersion},
      {{"--variant", "help,frob"}, Action::kUsageError},
  };
  for (const Case& c : cases) {
    // front() needs at least one argument, so a row with an empty list has no place in this table.
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(parseCommandLine(c.arguments).action, c.action);
  }
}

// Each problem is named in the words the user will read.
TEST(CommandLineTest, NamesTheProblemOfABadCommandLine) {
  // The problem is compared as a whole string, so rewording a message, changing a limit quoted in
  // it or adding a variant name means changing the rows here too.
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  // Messages name the option as it was typed, -j or --jobs, without any joined value. A missing
  // value and an empty one differ: --hall "needs a value", --hall= "needs a folder". Numbers must
  // fill the whole argument, so " 4", "4x" and "2.0" are refused, as is a number too long for 64
  // bits. nan has its own row because it is neither below nor above any limit, so a test that only
  // rejects values outside the range would let it pass.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-hx"}, "unknown option '-hx'"},
      {{"--job=4"}, "unknown option '--job'"},
      {{"soup"}, "unexpected argument 'soup'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--"}, "unexpected argument '--'"},
      {{"-j"}, "option '-j' needs a value"},
      {{"--jobs"}, "option '--jobs' needs a value"},
      {{"-C"}, "option '-C' needs a value"},
      {{"--hall"}, "option '--hall' needs a value"},
      {{"--battle-timeout"}, "option '--battle-timeout' needs a value"},
      {{"--simulator=exmars"},
       "bad value 'exmars' for '--simulator': builtin, pmars or shell"},
      {{"-C", ""}, "option '-C' needs a folder"},
      {{"--hall="}, "option '--hall' needs a folder"},
      {{"--hall-bench="}, "option '--hall-bench' needs a folder"},
      {{"--plot=yes"}, "option '--plot' takes no value"},
      {{"--no-hall="}, "option '--no-hall' takes no value"},
      {{"--help=1"}, "option '--help' takes no value"},
      {{"--seed=-1"},
       "bad value '-1' for '--seed': a whole number from 0 to 4294967295"},
      {{"--seed", "4294967296"},
       "bad value '4294967296' for '--seed': a whole number from 0 to "
       "4294967295"},
      {{"--fights=0"},
       "bad value '0' for '--fights': a whole number from 1 to 1000000000000"},
      {{"-j", "0"},
       "bad value '0' for '-j': a whole number from 1 to 256, or auto"},
      {{"-j257"},
       "bad value '257' for '-j': a whole number from 1 to 256, or auto"},
      {{"--jobs=-1"},
       "bad value '-1' for '--jobs': a whole number from 1 to 256, or auto"},
      {{"-j", "4x"},
       "bad value '4x' for '-j': a whole number from 1 to 256, or auto"},
      {{"-j", " 4"},
       "bad value ' 4' for '-j': a whole number from 1 to 256, or auto"},
      {{"-j", "2.0"},
       "bad value '2.0' for '-j': a whole number from 1 to 256, or auto"},
      {{"--jobs="},
       "bad value '' for '--jobs': a whole number from 1 to 256, or auto"},
      {{"-j", "99999999999999999999"},
       "bad value '99999999999999999999' for '-j': a whole number from 1 to "
       "256, or auto"},
      {{"--hall-size", "0"},
       "bad value '0' for '--hall-size': a whole number from 1 to 100000"},
      {{"--migrate-every", "0"},
       "bad value '0' for '--migrate-every': a whole number from 1 to "
       "1000000000"},
      {{"--battle-timeout", "0"},
       "bad value '0' for '--battle-timeout': seconds above 0, at most 86400"},
      {{"--battle-timeout", "-2"},
       "bad value '-2' for '--battle-timeout': seconds above 0, at most "
       "86400"},
      {{"--battle-timeout=nan"},
       "bad value 'nan' for '--battle-timeout': seconds above 0, at most "
       "86400"},
      {{"--battle-timeout=inf"},
       "bad value 'inf' for '--battle-timeout': seconds above 0, at most "
       "86400"},
      {{"--battle-timeout=1s"},
       "bad value '1s' for '--battle-timeout': seconds above 0, at most "
       "86400"},
      {{"-j", "Auto"},
       "bad value 'Auto' for '-j': a whole number from 1 to 256, or auto"},
      {{"-qx"}, "unknown option '-qx'"},
      {{"--export", "0"},
       "bad value '0' for '--export': a whole number from 1 to 100000"},
      {{"--export", "1", "a", "b"}, "unexpected argument 'b'"},
      {{"--export", "1", "--plot"},
       "options '--plot' and '--export' cannot be combined"},
      {{"-j", "2", "extra"}, "unexpected argument 'extra'"},
      {{"--variant", "frob"},
       "bad value 'frob' for '--variant': one of close-rounds, "
       "archive-opponents, tournament, adaptive-mutation, "
       "yardstick-opponents, yardstick-judge, elite-grid, hall-crossover, "
       "bench-pool, strong-tables, island-settings, or help"},
      {{"--variant=tournament,,close-rounds"},
       "bad value 'tournament,,close-rounds' for '--variant': one of "
       "close-rounds, archive-opponents, tournament, adaptive-mutation, "
       "yardstick-opponents, yardstick-judge, elite-grid, hall-crossover, "
       "bench-pool, strong-tables, island-settings, or help"},
      {{"--variant="},
       "bad value '' for '--variant': one of close-rounds, "
       "archive-opponents, tournament, adaptive-mutation, "
       "yardstick-opponents, yardstick-judge, elite-grid, hall-crossover, "
       "bench-pool, strong-tables, island-settings, or help"},
      {{"--variant"}, "option '--variant' needs a value"},
      // The old options are gone.
      {{"--close-rounds"}, "unknown option '--close-rounds'"},
      // Opposite requests, in either order.
      {{"--no-hall", "--hall", "h2"},
       "options '--no-hall' and '--hall' cannot be combined"},
      {{"--hall-size=5", "--no-hall"},
       "options '--no-hall' and '--hall-size' cannot be combined"},
      {{"--no-hall", "--hall-bench", "zoo"},
       "options '--no-hall' and '--hall-bench' cannot be combined"},
      // The first bad argument is the one reported.
      {{"-j", "2", "--frob", "-j", "0"}, "unknown option '--frob'"},
  };
  // Both checks are EXPECT, so one wrong message does not hide the rows after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, Action::kUsageError);
    EXPECT_EQ(line.problem, c.problem);
  }
}

// What one run of the program left behind. The status starts at -1, which differs from both
// statuses the tests expect, 0 and 2.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the real program with arguments in dir, its output caught in files
// of another folder.
Outcome runProgram(const std::string& dir,
                   const std::vector<std::string>& arguments) {
  // The captured output is kept out of dir because callers check that dir stays as it was.
  // Declared before program, this object is also destroyed after it, so it outlives the process
  // object that uses its path.
  TempDir capture;
  QuilloraProcess program(dir, capture.file("out"), arguments);
  Outcome outcome;
  // The wait comes before the two reads below: while the program runs, its output may still be
  // incomplete.
  outcome.status = program.wait(std::chrono::seconds(60));
  outcome.out = program.output();
  outcome.err = program.errorOutput();
  return outcome;
}

// Any entry counts, hidden files and subfolders included. A folder that does not exist makes
// is_empty throw, since no error code is passed, so it is not taken for an empty one.
bool emptyFolder(const std::string& dir) {
  return std::filesystem::is_empty(dir);
}

TEST(CommandLineProgramTest, HelpListsEveryOptionAndTouchesNothing) {
  TempDir work;
  const Outcome help = runProgram(work.path(), {"--help"});
  EXPECT_EQ(help.status, 0);
  // helpText is called in the test itself, so this shows that the program prints the text
  // unchanged. What the text must contain is checked by the searches that follow.
  EXPECT_EQ(help.out, helpText());
  EXPECT_EQ(help.err, "");
  for (const char* option :
       {"-C DIR", "-j N", "--jobs=N", "--hall=DIR", "--hall-size=N",
        "--no-hall", "--plot", "--islands", "--migrate-every=N",
        "--battle-timeout=SECONDS", "--shell-battles", "--help", "--version",
        "-q, --quiet", "--island-logs", "--export=N", "(-j 4 -j 5 is -j 5)",
        "--no-hall with --hall"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // Every option the parser knows is in the help, and but for --help and
  // --version in the usage line above it.
  const std::string usage = help.out.substr(0, help.out.find("\n\n"));
  // Going through optionHelp means a newly listed option is checked without a change here, unlike
  // the literal fragments above.
  for (const OptionHelp& option : optionHelp()) {
    const std::string name = "--" + option.longName;
    EXPECT_NE(help.out.find(name), std::string::npos) << name;
    if (option.longName == "help" || option.longName == "version") continue;
    // An option with a short name is looked up by it, "[-j" for jobs, and the others by the long
    // name, "[--plot" for plot. The closing bracket is left out because a value name may follow.
    // The std::string around "[-" is needed: adding a char to a bare literal would move a pointer
    // instead of joining text.
    const std::string inUsage = option.shortName != '\0'
                                    ? std::string("[-") + option.shortName
                                    : "[" + name;
    EXPECT_NE(usage.find(inUsage), std::string::npos) << name;
  }
  // The help fits a terminal of 80 columns.
  std::size_t lineStart = 0;
  // Walks the text line by line. The help must end in a newline: the last lineEnd + 1 then equals
  // the size and ends the loop.
  while (lineStart < help.out.size()) {
    const std::size_t lineEnd = help.out.find('\n', lineStart);
    // The difference is the line's length in bytes without its newline. A line starting at 0 with
    // its newline at 79 just passes; with the newline at 80 it fails.
    EXPECT_LE(lineEnd - lineStart, 79u)
        << help.out.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
  }

  const Outcome version = runProgram(work.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  // Written out rather than taken from versionText, so a change of the version has to be made here
  // as well.
  EXPECT_EQ(version.out, "quillora 1.1a(Q) 09.06.01\n");
  // Checked after both runs, so it covers --help and --version together.
  EXPECT_TRUE(emptyFolder(work.path()));
}

// --variant help lists every variant --variant takes, a line each that fits
// a terminal of 80 columns, and exits 0 before anything is read or written.
TEST(CommandLineProgramTest, VariantHelpListsEveryVariantAndTouchesNothing) {
  TempDir work;
  const Outcome list = runProgram(work.path(), {"--variant", "help"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, variantHelpText());
  EXPECT_EQ(list.err, "");
  EXPECT_TRUE(emptyFolder(work.path()));
  for (const BreedingVariantRow& row : breedingVariantTable()) {
    // The newline and two spaces before the name and the space after it tie the match to the start
    // of a row and to the whole name. A mention inside another row's help, or a longer name
    // beginning the same way, does not count.
    const std::string line = "\n  " + std::string(row.name) + " ";
    const std::size_t at = list.out.find(line);
    // The positions worked out below depend on a real match, so a row that is not found ends the
    // test here.
    ASSERT_NE(at, std::string::npos) << row.name;
    // at is itself the position of a newline, the one before the row, so the search for the row's
    // end starts one further on.
    const std::size_t end = list.out.find('\n', at + 1);
    // Taking off 1 leaves out the leading newline: with at 100 and end 180 the row is 79 long, the
    // longest allowed.
    EXPECT_LE(end - at - 1, 79u) << row.name;
    // The characters just before the row's end must be the help text, so it stands whole on one
    // line with nothing after it.
    EXPECT_EQ(list.out.substr(end - row.help.size(), row.help.size()),
              row.help);
    // Each name turns its variant on, and only it.
    const CommandLine named =
        parseCommandLine({"--variant", std::string(row.name)});
    // Starts with all variants off and turns on one through the table's pointer to member.
    // Comparing the whole set then catches a name that turns on the wrong variant as well as one
    // that turns on too many.
    BreedingVariants only;
    only.*row.on = true;
    EXPECT_EQ(named.options.variants, only) << row.name;
  }
}

// A bad command line ends the program before the banner, the lock and the
// settings file: exit status 2, the problem on standard error, no file made.
TEST(CommandLineProgramTest, BadCommandLineExitsTwoAndTouchesNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  // The -C row differs from the others: the parser accepts a folder name without looking for it,
  // so this error comes from trying to enter the folder, and its ending is the system's own error
  // text. It must still look and exit like any other usage error.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--version", "--frob"}, "unknown option '--frob'"},
      {{"--help", "-j", "0"},
       "bad value '0' for '-j': a whole number from 1 to 256, or auto"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"-j", "0"},
       "bad value '0' for '-j': a whole number from 1 to 256, or auto"},
      {{"--jobs=abc"},
       "bad value 'abc' for '--jobs': a whole number from 1 to 256, or auto"},
      {{"--hall-size", "-3"},
       "bad value '-3' for '--hall-size': a whole number from 1 to 100000"},
      {{"--hall"}, "option '--hall' needs a value"},
      {{"--plot=1"}, "option '--plot' takes no value"},
      {{"--migrate-every", "x"},
       "bad value 'x' for '--migrate-every': a whole number from 1 to "
       "1000000000"},
      {{"--battle-timeout", "0"},
       "bad value '0' for '--battle-timeout': seconds above 0, at most 86400"},
      {{"-C", "missing"},
       "cannot enter folder 'missing': No such file or directory"},
      {{"--no-hall", "--hall", "h2"},
       "options '--no-hall' and '--hall' cannot be combined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    // A new folder for each row, so that a file left by one run is not blamed on the next. It also
    // makes sure that "missing" does not exist.
    TempDir work;
    const Outcome outcome = runProgram(work.path(), c.arguments);
    // The number is written out instead of kExitUsage, so a change of that constant, which callers
    // of the program would notice, fails here.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    // Only the problem is spelled out in the table; usageErrorText adds the usage line and the
    // pointer to more help around it.
    EXPECT_EQ(outcome.err, usageErrorText(c.problem));
    EXPECT_TRUE(emptyFolder(work.path()));
  }
}

// -C to a file: the folder holding the file and the file stay as they were.
TEST(CommandLineProgramTest, DirectoryThatIsAFileIsRefused) {
  TempDir work;
  // The file gives -C a name that exists but cannot be entered, so the system's reason is "Not a
  // directory" rather than the "No such file or directory" of a missing name.
  spit(work.file("plain"), "x");
  const Outcome outcome = runProgram(work.path(), {"-C", "plain"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err,
            usageErrorText("cannot enter folder 'plain': Not a directory"));
  EXPECT_EQ(slurp(work.file("plain")), "x");
  // emptyFolder cannot serve here because the file itself is in the folder. The entries are
  // counted instead, and exactly one, the file made above, may be there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace quillora
