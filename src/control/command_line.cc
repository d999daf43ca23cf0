#include "control/command_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace quillora {
namespace {

constexpr const char* kUsageLine =
    "Usage: quillora [-C DIR] [-j N|auto] [-q] [--hall DIR] [--hall-size N]\n"
    "                [--no-hall] [--islands] [--island-logs] [--migrate-every "
    "N]\n"
    "                [--battle-timeout SECONDS] [--shell-battles]\n"
    "       quillora --plot [DIR...]\n"
    "       quillora --export N [FILE]";

// Whole numbers in [low, high], written as plain decimal digits.
std::optional<long> readWhole(std::string_view text, long low, long high) {
  long value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < low ||
      value > high) {
    return std::nullopt;
  }
  return value;
}

// Seconds in (0, high], as a decimal number ("2", "0.5", "1e1").
std::optional<double> readSeconds(std::string_view text, double high) {
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] =
      std::from_chars(text.data(), end, value, std::chars_format::general);
  if (text.empty() || error != std::errc() || stop != end ||
      !std::isfinite(value) || value <= 0 || value > high) {
    return std::nullopt;
  }
  return value;
}

std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.append(1, '\'').append(text).append(1, '\'');
  return out;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments)
      : arguments_(arguments) {}

  CommandLine parse() {
    while (next_ < arguments_.size() && !done()) {
      const std::string& argument = arguments_[next_++];
      if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
        longOption(argument);
      } else if (argument.size() > 1 && argument[0] == '-' &&
                 argument[1] != '-') {
        shortOption(argument);
      } else {
        operands_.push_back(argument);
      }
    }
    if (!done()) takeOperands();
    return result_;
  }

 private:
  bool done() const { return result_.action != CommandLine::Action::kRun; }

  // Arguments that are no option: the folders of --plot, the file of
  // --export.
  void takeOperands() {
    CommandLineOptions& options = result_.options;
    if (options.plot && options.exportRank == 0) {
      options.plotDirs = operands_;
    } else if (options.exportRank != 0 && !options.plot &&
               operands_.size() <= 1) {
      if (!operands_.empty()) options.exportFile = operands_.front();
    } else if (!operands_.empty()) {
      fail("unexpected argument " + quoted(operands_.front()));
    } else if (options.plot) {
      fail("options '--plot' and '--export' cannot be combined");
    }
  }

  void fail(std::string problem) {
    result_.action = CommandLine::Action::kUsageError;
    result_.problem = std::move(problem);
  }

  // "--name" or "--name=value".
  void longOption(const std::string& argument) {
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    std::optional<std::string> joined;
    if (equals != std::string::npos) joined = argument.substr(equals + 1);

    if (name == "--help" || name == "--version" || name == "--no-hall" ||
        name == "--plot" || name == "--islands" || name == "--shell-battles" ||
        name == "--quiet" || name == "--island-logs") {
      if (joined) {
        fail("option " + quoted(name) + " takes no value");
        return;
      }
      flag(name);
      return;
    }
    if (name == "--jobs" || name == "--hall" || name == "--hall-size" ||
        name == "--migrate-every" || name == "--battle-timeout" ||
        name == "--directory" || name == "--export") {
      withValue(name, joined);
      return;
    }
    fail("unknown option " + quoted(name));
  }

  // "-h", or "-j"/"-C" with the value joined ("-j4") or following.
  void shortOption(const std::string& argument) {
    const std::string name = argument.substr(0, 2);
    std::optional<std::string> joined;
    if (argument.size() > 2) joined = argument.substr(2);
    if (name == "-h" || name == "-q") {
      if (joined) {
        fail("unknown option " + quoted(argument));
        return;
      }
      flag(name == "-h" ? "--help" : "--quiet");
      return;
    }
    if (name == "-j" || name == "-C") {
      withValue(name, joined);
      return;
    }
    fail("unknown option " + quoted(argument));
  }

  void flag(const std::string& name) {
    CommandLineOptions& options = result_.options;
    if (name == "--help") {
      result_.action = CommandLine::Action::kHelp;
    } else if (name == "--version") {
      result_.action = CommandLine::Action::kVersion;
    } else if (name == "--no-hall") {
      options.hall = false;
    } else if (name == "--plot") {
      options.plot = true;
    } else if (name == "--islands") {
      options.islands = true;
    } else if (name == "--shell-battles") {
      options.residentSimulator = false;
    } else if (name == "--quiet") {
      options.quiet = true;
    } else if (name == "--island-logs") {
      options.islandLogs = true;
    }
  }

  void withValue(const std::string& name, std::optional<std::string> joined) {
    if (!joined) {
      if (next_ == arguments_.size()) {
        fail("option " + quoted(name) + " needs a value");
        return;
      }
      joined = arguments_[next_++];
    }
    const std::string& value = *joined;
    CommandLineOptions& options = result_.options;
    if (name == "-C" || name == "--directory") {
      if (value.empty()) {
        fail("option " + quoted(name) + " needs a folder");
        return;
      }
      options.directory = value;
    } else if (name == "--hall") {
      if (value.empty()) {
        fail("option '--hall' needs a folder");
        return;
      }
      options.hallDir = value;
    } else if (name == "-j" || name == "--jobs") {
      const auto jobs = value == "auto" ? std::optional<long>(kJobsAuto)
                                        : readWhole(value, 1, kMaxJobs);
      if (!jobs) {
        badValue(name, value, "a whole number from 1 to 256, or auto");
        return;
      }
      options.jobs = static_cast<int>(*jobs);
    } else if (name == "--export") {
      const auto rank = readWhole(value, 1, kMaxHallSize);
      if (!rank) {
        badValue(name, value, "a rank in the hall from 1 to 100000");
        return;
      }
      options.exportRank = static_cast<int>(*rank);
    } else if (name == "--hall-size") {
      const auto size = readWhole(value, 1, kMaxHallSize);
      if (!size) {
        badValue(name, value, "a whole number from 1 to 100000");
        return;
      }
      options.hallSize = static_cast<int>(*size);
    } else if (name == "--migrate-every") {
      const auto fights = readWhole(value, 1, kMaxMigrateEvery);
      if (!fights) {
        badValue(name, value, "a whole number from 1 to 1000000000");
        return;
      }
      options.migrateEvery = *fights;
    } else if (name == "--battle-timeout") {
      const auto seconds = readSeconds(value, kMaxBattleTimeout);
      if (!seconds) {
        badValue(name, value, "seconds above 0, at most 86400");
        return;
      }
      options.battleTimeout = *seconds;
    }
  }

  void badValue(const std::string& name, const std::string& value,
                const std::string& wanted) {
    fail("bad value " + quoted(value) + " for " + quoted(name) + ": " + wanted);
  }

  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
  std::vector<std::string> operands_;
  CommandLine result_;
};

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  return Parser(arguments).parse();
}

std::string helpText() {
  return std::string(kUsageLine) + "\n" + R"(
Evolves Core War warriors in a soup of Redcode files that fight in the
pmars simulator. The settings are read from quillora.ini in the working
folder (written with commented defaults when missing); the soup, the stop
file and the work files are kept there too. With no option the program
runs exactly as the settings say.

  -C DIR, --directory=DIR
                      run in DIR instead of the current folder
  -j N, --jobs=N      battles in flight at once in the soup (1 to 256,
                      default 1): each is one pmars process fighting a
                      pair of cells of its own, so with up to as many
                      jobs as cores a run fights N battles in the time
                      of one; auto: one per core this process may
                      use, less the hall's share
  -q, --quiet         no report line per fight on standard output; the
                      minute's progress line and a summary at the end
                      stay on standard error
      --hall=DIR      keep the hall of fame of a run in DIR (default hall)
      --hall-size=N   warriors the hall keeps (1 to 100000, default 20)
      --no-hall       keep no hall of fame
      --plot [DIR...] draw the hall's progress chart as a PNG and exit;
                      with folders, one chart of their halls side by side
      --export=N [FILE]
                      write the hall's N-th warrior as a warrior ready
                      for a hill (into FILE, default a name made from
                      the warrior's) and exit
      --islands       under mpirun: one island soup per MPI rank, with
                      warriors migrating between the islands
      --island-logs   islands but the first write their report lines
                      into island-N/evolve.log
      --migrate-every=N
                      fights of an island between two migrants
      --battle-timeout=SECONDS
                      end a battle that runs longer (default: derived
                      from the settings)
      --shell-battles run every battle through the shell; by default the
                      set-up's pmars stays resident (one per battle in
                      flight) and forks a fresh copy for each battle
  -h, --help          show this help and exit
      --version       show the version and exit

A value follows its option as the next argument or joined to it:
-j 4, -j4, --jobs 4 and --jobs=4 are the same.

Exit status: 0 after Q or the end of a run without the map, 1 when it
refused to start or stopped on an error, 2 for a bad command line, 130
after ctrl-c.
)";
}

std::string versionText() { return "quillora 1.1a(Q) 09.06.01\n"; }

std::string usageErrorText(const std::string& problem) {
  return "quillora: " + problem + "\n" + kUsageLine +
         "\n"
         "Try 'quillora --help' for more information.\n";
}

}  // namespace quillora
