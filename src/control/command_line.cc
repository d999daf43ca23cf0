/*
 * Turns the program's arguments into a CommandLine and writes the usage, help and error texts.
 * Both jobs rest on one table of options: the parser finds an argument's row and calls its take,
 * which stores the value or returns what was wanted, while optionHelp builds the same table over
 * default options and copies out only the texts. Parsing reads the arguments from left to right,
 * then looks for contradictions, then places the operands; the first failure ends it as a usage
 * error. Requests such as --help are noted on the way and become the action only when the whole
 * line is valid.
 */
#include "control/command_line.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace quillora {
namespace {

constexpr std::size_t kHelpWidth = 79;
// Where the help of an option starts on its line.
constexpr std::size_t kHelpColumn = 22;

// Whole numbers in [low, high], written as plain decimal digits.
std::optional<long> readWhole(std::string_view text, long low, long high) {
  long value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars skips no blanks and takes no plus sign, and it stops at the first character that
  // does not fit, so "4x" leaves stop short of end and is refused. A number too large for a long
  // comes back as an error, not as a wrapped value.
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
  // The general format also reads "inf" and "nan", so the check for a finite value is needed
  // beside the range.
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

// One option as the parser and the help see it. take reads the value (for a
// flag, the empty text) into the options and returns "" or what a value
// must be, e.g. "a whole number from 1 to 256".
struct Option {
  char shortName = '\0';  // '\0': a long name only
  std::string longName;   // without the dashes
  std::string valueName;  // "": a flag, which takes no value
  std::string help;
  // The closure refers to the options the table was built over and must not be called once they
  // are gone.
  std::function<std::string(std::string_view)> take;
};

// A row for a switch. The empty valueName is what tells the parser that no value follows, and the
// take made here ignores its text and cannot fail.
Option flag(char shortName, std::string longName, std::string help,
            std::function<void()> set) {
  return {shortName, std::move(longName), "", std::move(help),
          [set = std::move(set)](std::string_view) {
            set();
            return std::string();
          }};
}

// A whole number in [low, high], handed to set. The help shows the range and
// the default.
Option whole(char shortName, std::string longName, std::string valueName,
             std::string help, long low, long high,
             const std::string& shownDefault, std::function<void(long)> set) {
  // Used in both the help and the error message, so the two cannot name different limits.
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  help += " (" + range + ", default " + shownDefault + ")";
  return {shortName, std::move(longName), std::move(valueName), std::move(help),
          [low, high, range, set = std::move(set)](std::string_view text) {
            const std::optional<long> value = readWhole(text, low, high);
            if (!value) return "a whole number from " + range;
            set(*value);
            // Written out as a string, not "", because both returns of the lambda must have the
            // same type.
            return std::string();
          }};
}

// A time in seconds, written straight into target, which must outlive the row. The limit is shown
// as a whole number, so high should have no fraction.
Option seconds(std::string longName, std::string help, double& target,
               double high) {
  const std::string most = std::to_string(static_cast<long>(high));
  return {'\0', std::move(longName), "SECONDS", std::move(help),
          [&target, high, most](std::string_view text) {
            const std::optional<double> value = readSeconds(text, high);
            if (!value) return "seconds above 0, at most " + most;
            target = *value;
            return std::string();
          }};
}

// A folder into target; the parser refuses an empty one.
Option folder(char shortName, std::string longName, std::string help,
              std::string& target) {
  // The value name DIR does more than show in the help: use() goes by it to refuse an empty
  // folder, which take itself would accept.
  return {shortName, std::move(longName), "DIR", std::move(help),
          [&target](std::string_view text) {
            target = std::string(text);
            return std::string();
          }};
}

// -j N or -j auto.
Option jobs(CommandLineOptions& o) {
  const std::string range = "1 to " + std::to_string(kMaxJobs);
  return {'j', "jobs", "N",
          "battles in flight at once in the soup: each fights a pair of cells "
          "of its own (on a thread of the built-in simulator, or in a pmars "
          "process), so with up to as many jobs as "
          "cores a run fights N battles in the time of one; auto: one per "
          "core this process may use, less the hall's (" +
              range + ", or auto, default " + std::to_string(o.jobs) + ")",
          [&o, range](std::string_view text) {
            // "auto" is stored as the marker kJobsAuto and no cores are counted here, so a reader
            // of jobs must expect the marker as well as 1 to kMaxJobs.
            const std::optional<long> value =
                text == "auto" ? std::optional<long>(kJobsAuto)
                               : readWhole(text, 1, kMaxJobs);
            if (!value) return "a whole number from " + range + ", or auto";
            o.jobs = static_cast<int>(*value);
            return std::string();
          }};
}

// --variant NAME[,NAME]: the breeding variants named, each turned on;
// "help" among them ends the program with their list.
Option variant(CommandLineOptions& o, std::function<void()> listVariants) {
  // Ends in ", " so that "or help" can follow it in the message.
  std::string known;
  for (const BreedingVariantRow& row : breedingVariantTable()) {
    known += std::string(row.name) + ", ";
  }
  return {'\0', "variant", "NAME",
          "turn on a breeding variant, a method the trials tried beside the "
          "default (each off by default; NAME[,NAME], repeatable; --variant "
          "help lists them)",
          [&o, listVariants = std::move(listVariants),
           wanted = "one of " + known + "or help"](std::string_view text) {
            // The bound is <= so that an empty last name is seen too. "a,b" gives "a" at 0 and "b"
            // at 2, then pos is 4 and the loop ends; "a," gives "a" and then, at pos 2, an empty
            // name that has to match a row like any other.
            for (std::size_t pos = 0; pos <= text.size();) {
              const std::size_t end =
                  std::min(text.find(',', pos), text.size());
              const std::string_view name = text.substr(pos, end - pos);
              pos = end + 1;
              if (name == "help") {
                // Goes on rather than returning, so a wrong name after "help" is still reported.
                listVariants();
                continue;
              }
              bool found = false;
              for (const BreedingVariantRow& row : breedingVariantTable()) {
                if (row.name != name) continue;
                // Names are only ever turned on, so repeated --variant options add up. Those
                // before a wrong name stay set, but the parse then ends as a usage error.
                o.variants.*row.on = true;
                found = true;
              }
              if (!found) return wanted;
            }
            return std::string();
          }};
}

// Every option, each declared once: the parser, the usage line, --help and
// the manual are made from this list. The rows write into o, and --help and
// --version into ending.
std::vector<Option> optionTable(CommandLineOptions& o,
                                std::optional<CommandLine::Action>& ending) {
  // The first of --help, --version and --variant help decides, unless something
  // on the line is wrong.
  const auto endWith = [&ending](CommandLine::Action a) {
    // This closure is called after optionTable has returned. That works because ending refers to
    // the caller's variable; a local captured by reference here would be gone by then.
    return [&ending, a] {
      if (!ending) ending = a;
    };
  };
  // The order of the rows is the order in the usage line and the help.
  return {
      folder('C', "directory", "run in DIR instead of the current folder",
             o.directory),
      jobs(o),
      flag('q', "quiet",
           "no report line per fight on standard output; the minute's "
           "progress line and a summary at the end stay on standard error",
           [&o] { o.quiet = true; }),
      flag('\0', "no-map",
           "show no map: a run starts at once and ends when the stop file is "
           "deleted, as with displaysoup no in the settings, which stay as "
           "they are",
           [&o] { o.noMap = true; }),
      folder('\0', "hall",
             "keep the hall of fame of a run in DIR (default "
             "hall)",
             o.hallDir),
      whole('\0', "hall-size", "N", "warriors the hall keeps", 1, kMaxHallSize,
            std::to_string(o.hallSize),
            [&o](long n) { o.hallSize = static_cast<int>(n); }),
      folder('\0', "hall-bench",
             "measure the hall's warriors against the benchmark warriors in "
             "DIR (default: nanozoo, the broad set installed with the "
             "program, when the settings are the ones it was bred for, else "
             "benchdir)",
             o.hallBench),
      flag('\0', "no-hall", "keep no hall of fame", [&o] { o.hall = false; }),
      flag('\0', "plot",
           "draw the hall's progress chart as a PNG and exit; with folders "
           "after the options (quillora --plot DIR...), one chart of their "
           "halls side by side, runs.png",
           [&o] { o.plot = true; }),
      whole('\0', "export", "N",
            "write the hall's N-th warrior ready for a hill (the nano header, "
            "a readable name, the author, its score, its code) into the file "
            "after the options (quillora --export N [FILE]), by default one "
            "named after the warrior, and exit",
            1, kMaxHallSize, "none",
            [&o](long n) { o.exportRank = static_cast<int>(n); }),
      flag('\0', "islands",
           "under mpirun: one island soup per MPI rank, with warriors "
           "migrating between the islands",
           [&o] { o.islands = true; }),
      flag('\0', "island-logs",
           "with --quiet, the islands but the first still write their "
           "report lines into island-N/evolve.log",
           [&o] { o.islandLogs = true; }),
      whole('\0', "migrate-every", "N",
            "fights of an island between two migrants", 1, kMaxMigrateEvery,
            "set by the soup's size", [&o](long n) { o.migrateEvery = n; }),
      seconds("battle-timeout",
              "end a battle that runs longer (default: derived from the "
              "settings)",
              o.battleTimeout, kMaxBattleTimeout),
      {'\0', "simulator", "NAME",
       "how battles of the set-up's pmars are fought: builtin, by the "
       "program's own simulator, identical to pmars (a warrior it cannot "
       "load is fought by pmars); pmars, by the set-up's pmars kept "
       "resident (one per battle in flight), forking a fresh copy for each "
       "battle; shell, by pmars through the shell (default builtin; a pmars "
       "of the user's own is always run through the shell)",
       [&o](std::string_view text) {
         // Records that a simulator was asked for, so that an explicit builtin can be told from
         // the default.
         o.simulatorNamed = true;
         if (text == "builtin") {
           o.simulator = Simulator::kBuiltin;
         } else if (text == "pmars") {
           o.simulator = Simulator::kPmars;
         } else if (text == "shell") {
           o.simulator = Simulator::kShell;
         } else {
           return std::string("builtin, pmars or shell");
         }
         return std::string();
       }},
      flag('\0', "shell-battles", "the same as --simulator=shell",
           [&o] {
             // Writes the same two fields as --simulator, so the later of the two on the line
             // counts.
             o.simulator = Simulator::kShell;
             o.simulatorNamed = true;
           }),
      whole('\0', "seed", "N",
            "seed the random draws with N: a run at -j 1 with the same "
            "settings and soup draws the same cells and children; on the "
            "built-in simulator, or with doublefixed yes, the start "
            "positions repeat too, and so does every fight and file",
            0, kMaxSeed, "from the clock",
            [&o](long n) { o.seed = static_cast<unsigned>(n); }),
      whole('\0', "fights", "N",
            "end each run after N fights, as if the stop file had been "
            "deleted",
            1, kMaxFights, "no end", [&o](long n) { o.fights = n; }),
      variant(o, endWith(CommandLine::Action::kVariantHelp)),
      flag('\0', "fight",
           "fight one battle with the built-in simulator and print on "
           "standard output exactly what pmars -b prints for it: the "
           "arguments after --fight are pmars's (-b -r -s -c -p -l -d -S -f "
           "-F -P) and the two warrior files; what the built-in cannot fight "
           "as pmars would is fought by pmars",
           endWith(CommandLine::Action::kFight)),
      flag('h', "help", "show this help and exit",
           endWith(CommandLine::Action::kHelp)),
      flag('\0', "version", "show the version and exit",
           endWith(CommandLine::Action::kVersion)),
  };
}

// Reads one command line and is then done with. The rows in options_ refer to this object's
// result_ and ending_, so a Parser must not be copied or moved: the copy's rows would still write
// into the old one. The argument vector is held by reference and must outlive it.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments)
      : arguments_(arguments),
        options_(optionTable(result_.options, ending_)) {}

  CommandLine parse() {
    while (next_ < arguments_.size() && !failed()) {
      // Tested before the next argument is read, so all that follows --fight is passed on as it
      // stands: "--fight -b a.red b.red" hands over three arguments. Only the first ending is
      // kept, so after an earlier --help this is not reached and -b would be looked up as an
      // option of this program.
      if (ending_ == CommandLine::Action::kFight) {
        // The rest is the battle's, read as pmars reads it.
        result_.options.fightArguments.assign(
            arguments_.begin() + static_cast<std::ptrdiff_t>(next_),
            arguments_.end());
        break;
      }
      const std::string& argument = arguments_[next_++];
      // A lone "-" or "--" passes neither test and becomes an operand; "--" does not end the
      // options.
      if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
        longOption(argument);
      } else if (argument.size() > 1 && argument[0] == '-' &&
                 argument[1] != '-') {
        shortOption(argument);
      } else {
        operands_.push_back(argument);
      }
    }
    if (!failed()) refuseContradictions();
    if (!failed()) takeOperands();
    // Last of all, so a mistake anywhere on the line wins over --help or --version.
    if (!failed() && ending_) result_.action = *ending_;
    return result_;
  }

 private:
  bool failed() const {
    return result_.action == CommandLine::Action::kUsageError;
  }

  // Options that ask for opposite things; the first pair found is named.
  void refuseContradictions() {
    static const std::pair<const char*, const char*> kOpposites[] = {
        {"no-hall", "hall"},
        {"no-hall", "hall-size"},
        {"no-hall", "hall-bench"},
    };
    // Goes by the names given, not by the values, so the order on the line does not matter and
    // "--no-hall --hall-size N" is refused even when N is the default.
    for (const auto& [first, second] : kOpposites) {
      if (given_.count(first) != 0 && given_.count(second) != 0) {
        fail("options " + quoted(std::string("--") + first) + " and " +
             quoted(std::string("--") + second) + " cannot be combined");
        return;
      }
    }
  }

  // Arguments that are no option: the folders of --plot, the file of
  // --export.
  void takeOperands() {
    CommandLineOptions& options = result_.options;
    // 0 stands for no export, as the option itself accepts nothing below 1.
    const bool exporting = options.exportRank != 0;
    if (options.plot && exporting) {
      fail("options '--plot' and '--export' cannot be combined");
    } else if (options.plot) {
      // Any number of folders will do, none included.
      options.plotDirs = operands_;
    } else if (exporting && operands_.size() <= 1) {
      if (!operands_.empty()) options.exportFile = operands_.front();
    } else if (!operands_.empty()) {
      // Names the first operand that has no place: with --export the file is operand 0, so
      // "--export 3 a b" complains about 'b', while without it 'a' would be named.
      fail("unexpected argument " + quoted(operands_[exporting ? 1 : 0]));
    }
  }

  // Setting the action is also what stops the parse, through failed(). A second call would
  // overwrite the first problem, so callers return right after it.
  void fail(std::string problem) {
    result_.action = CommandLine::Action::kUsageError;
    result_.problem = std::move(problem);
  }

  // "--name" or "--name=value".
  void longOption(const std::string& argument) {
    // Splits at the first '=', so a value may hold more of them: "--hall=a=b" gives the folder
    // "a=b". "--hall=" gives an empty value, which is not the same as none.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    std::optional<std::string> joined;
    if (equals != std::string::npos) joined = argument.substr(equals + 1);
    for (const Option& option : options_) {
      // Compares the whole name after the dashes, so shortened names are not accepted.
      if (name.compare(2, std::string::npos, option.longName) == 0) {
        use(option, name, joined);
        return;
      }
    }
    fail("unknown option " + quoted(name));
  }

  // "-h", or "-j"/"-C" with the value joined ("-j4") or following.
  void shortOption(const std::string& argument) {
    // "-j4" becomes the name "-j" with "4" joined. An '=' is not removed here, so "-j=4" hands
    // "=4" to the row, which refuses it.
    const std::string name = argument.substr(0, 2);
    std::optional<std::string> joined;
    if (argument.size() > 2) joined = argument.substr(2);
    for (const Option& option : options_) {
      if (option.shortName != argument[1]) continue;
      // Flags cannot be run together: "-qh" leaves the loop here and is reported as unknown, not
      // read as -q and -h.
      if (option.valueName.empty() && joined) break;
      use(option, name, joined);
      return;
    }
    fail("unknown option " + quoted(argument));
  }

  // Applies one option found on the line, whose value is either joined or taken from the next
  // argument.
  void use(const Option& option, const std::string& name,
           std::optional<std::string> joined) {
    given_.insert(option.longName);
    if (option.valueName.empty()) {
      if (joined) {
        fail("option " + quoted(name) + " takes no value");
        return;
      }
      option.take("");
      return;
    }
    if (!joined) {
      if (next_ == arguments_.size()) {
        fail("option " + quoted(name) + " needs a value");
        return;
      }
      // Takes the next argument whatever it looks like, so "--hall --quiet" keeps the hall in a
      // folder named "--quiet".
      joined = arguments_[next_++];
    }
    if (joined->empty() && option.valueName == "DIR") {
      fail("option " + quoted(name) + " needs a folder");
      return;
    }
    // An empty answer means the value was taken; any other text says what was expected and goes
    // into the message.
    const std::string wanted = option.take(*joined);
    if (wanted.empty()) return;
    fail("bad value " + quoted(*joined) + " for " + quoted(name) + ": " +
         wanted);
  }

  const std::vector<std::string>& arguments_;
  // The first argument not yet read. use() moves it as well when a value follows its option, so
  // the main loop does not see that value again.
  std::size_t next_ = 0;
  CommandLine result_;
  // Kept apart from result_.action, where it would hide whether the parse has failed.
  std::optional<CommandLine::Action> ending_;
  // Declared after result_ and ending_, because its rows are built with references to both.
  std::vector<Option> options_;
  std::vector<std::string> operands_;
  // The long names of the options on the line.
  std::set<std::string> given_;
};

// Words into lines of at most width columns, each but the first indented by
// indent blanks (the first continues a line of firstUsed columns).
std::string wrapped(const std::string& words, std::size_t firstUsed,
                    std::size_t indent, std::size_t width) {
  std::string out;
  std::size_t used = firstUsed;
  std::size_t pos = 0;
  // False at the start too, as the caller has already brought the line to the column where the
  // first word goes, and that word needs no blank before it.
  bool lineHasWord = false;
  while (pos < words.size()) {
    const std::size_t end = std::min(words.find(' ', pos), words.size());
    const std::string word = words.substr(pos, end - pos);
    pos = end + 1;
    // Blanks in a row give empty words; skipping them turns any run of blanks into one.
    if (word.empty()) continue;
    // With a width of 79 and 70 columns used, a word of 8 still fits (70 + 1 + 8 = 79) and one of
    // 9 starts a new line. The first word of a line is never moved, so one wider than the line
    // overflows instead of looping or being cut.
    if (lineHasWord && used + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      used = indent;
      lineHasWord = false;
    }
    if (lineHasWord) {
      out += ' ';
      ++used;
    }
    out += word;
    used += word.size();
    lineHasWord = true;
  }
  return out;
}

std::string usageLine() {
  const std::string start = "Usage: quillora ";
  std::string words;
  for (const OptionHelp& option : optionHelp()) {
    if (option.longName == "help" || option.longName == "version") continue;
    // The short name is preferred where there is one, which keeps the line short: "[-j N]" but
    // "[--seed N]".
    std::string word = option.shortName != '\0'
                           ? std::string("-") + option.shortName
                           : "--" + option.longName;
    // One byte, just like the blank that replaces it later, so the widths counted while wrapping
    // stay right.
    if (!option.valueName.empty()) word += "\xA0" + option.valueName;
    words += (words.empty() ? "[" : " [") + word + "]";
  }
  words += " [DIR...|FILE]";
  std::string line =
      start + wrapped(words, start.size(), start.size(), kHelpWidth);
  // A no-break blank keeps an option with its value on one line.
  for (std::size_t at = line.find('\xA0'); at != std::string::npos;
       at = line.find('\xA0', at)) {
    line[at] = ' ';
  }
  return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  return Parser(arguments).parse();
}

std::vector<OptionHelp> optionHelp() {
  // Fresh options, so the defaults quoted in the help are the ones the program starts with. The
  // rows refer to these locals; only their texts are copied out, and no take is called.
  CommandLineOptions defaults;
  std::optional<CommandLine::Action> ending;
  std::vector<OptionHelp> help;
  for (const Option& option : optionTable(defaults, ending)) {
    help.push_back(
        {option.shortName, option.longName, option.valueName, option.help});
  }
  return help;
}

std::string helpText() {
  std::string options;
  for (const OptionHelp& option : optionHelp()) {
    std::string names = "  ";
    if (option.shortName != '\0') {
      names += std::string("-") + option.shortName;
      if (!option.valueName.empty()) names += " " + option.valueName;
      names += ", ";
    } else {
      // As wide as "-q, ", so that long names without a short one line up with those of the short
      // flags.
      names += "    ";
    }
    names += "--" + option.longName;
    if (!option.valueName.empty()) names += "=" + option.valueName;
    // At least one blank must stay before the help. "  -q, --quiet" has 13 characters and is
    // padded by 9, while "      --migrate-every=N" has 23, so its help starts on the next line at
    // the same column.
    if (names.size() + 1 > kHelpColumn) {
      names += "\n" + std::string(kHelpColumn, ' ');
    } else {
      names += std::string(kHelpColumn - names.size(), ' ');
    }
    options += names +
               wrapped(option.text, kHelpColumn, kHelpColumn, kHelpWidth) +
               "\n";
  }
  return usageLine() + "\n" + R"(
Evolves Core War warriors in a soup of Redcode files that fight in the
program's own simulator, which scores as pmars does, or in pmars itself
(--simulator). The settings are read from quillora.ini in the working
folder (written with commented defaults when missing); the soup, the stop
file and the work files are kept there too. With no option the program
runs exactly as the settings say.

)" + options +
         R"(
A value follows its option as the next argument or joined to it:
-j 4, -j4, --jobs 4 and --jobs=4 are the same. An option given twice
counts as the last one says (-j 4 -j 5 is -j 5); options that ask for
opposite things (--no-hall with --hall, --hall-size or --hall-bench) are
refused.

Exit status: 0 after Q or the end of a run without the map, 1 when it
refused to start or stopped on an error, 2 for a bad command line, 130
after ctrl-c.
)";
}

std::string variantHelpText() {
  std::string text =
      "Breeding variants, turned on with --variant NAME[,NAME] (each off by\n"
      "default; docs/variants.md describes them and their trials):\n\n";
  for (const BreedingVariantRow& row : breedingVariantTable()) {
    std::string line = "  " + std::string(row.name);
    // A name that reaches the help column still gets one blank; the test also keeps the unsigned
    // subtraction from wrapping round to a huge count.
    line.append(line.size() < kHelpColumn ? kHelpColumn - line.size() : 1, ' ');
    text += line + std::string(row.help) + "\n";
  }
  return text;
}

std::string versionText() { return "quillora 1.1a(Q) 09.06.01\n"; }

std::string usageErrorText(const std::string& problem) {
  return "quillora: " + problem + "\n" + usageLine() +
         "\n"
         "Try 'quillora --help' for more information.\n";
}

}  // namespace quillora
