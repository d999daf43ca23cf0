/*
 * Turns a pmars-style argument list into battle options and a list of warrior files, or an error
 * message. Parsing runs in two passes: the argument loop checks each option against a table and
 * collects raw values and flags, then the checks below it settle defaults and test the options
 * against each other. The two effective-size helpers hold the defaults for distance and p-space,
 * where zero means not given.
 */
#include "mars/battle_options.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <map>

namespace quillora::mars {
namespace {

// pmars's limits (global.h, 32-bit core addresses).
constexpr long kMaxCoresize = (INT_MAX >> 1) + 1;
// A warrior count up to this limit times a distance up to kMaxSeparation stays within
// kMaxCoresize.
constexpr long kMaxWarriors = 36;
constexpr long kMaxSeparation = kMaxCoresize / kMaxWarriors;
constexpr long kMaxInstructions = 1000;

// kBool letters toggle a flag, kValue letters consume the next argument, and kRefused letters are
// recognised only to be rejected with their own message.
enum class Kind { kBool, kValue, kRefused };

// One entry of pmars's option table (clparse.c), in its order.
struct Option {
  char word;
  Kind kind;
  // Both bounds are inclusive and are checked for kValue entries only.
  long min;
  long max;
};

constexpr Option kOptions[] = {
    {'r', Kind::kValue, 0, INT_MAX},
    {'e', Kind::kBool, 0, 1},  // the debugger: no effect in the batch build
    {'s', Kind::kValue, 1, kMaxCoresize},
    {'b', Kind::kBool, 0, 1},
    {'c', Kind::kValue, 1, LONG_MAX},
    {'V', Kind::kRefused, 0, 1},
    {'p', Kind::kValue, 1, INT_MAX},
    {'k', Kind::kRefused, 0, 1},
    {'l', Kind::kValue, 1, kMaxInstructions},
    {'8', Kind::kRefused, 0, 1},
    {'d', Kind::kValue, 1, kMaxSeparation},
    {'f', Kind::kBool, 0, 1},
    {'F', Kind::kValue, 0, kMaxCoresize},
    {'o', Kind::kRefused, 0, 1},
    {'S', Kind::kValue, 1, kMaxCoresize},
    {'P', Kind::kBool, 0, 1},
    {'=', Kind::kRefused, 0, 0},
    {'Q', Kind::kRefused, -1, INT_MAX},
};

const Option* findOption(char word) {
  for (const Option& option : kOptions) {
    if (option.word == word) return &option;
  }
  return nullptr;
}

// Signs and spaces fail, so "-5" is a bad argument rather than a range error. Empty text would
// pass; the caller rules it out first.
bool allDigits(const std::string& text) {
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

int effectiveMinDistance(const BattleOptions& options) {
  return options.minDistance == 0 ? options.maxLength : options.minDistance;
}

// For example, a core of 8000 gives 8000 / 16 = 500, and 8001 gives 8001 / 9 = 889. A prime above
// 16 falls through to i = 1 and gets the whole core.
int effectivePspaceSize(const BattleOptions& options) {
  if (options.pspaceSize != 0) return options.pspaceSize;
  // At least a sixteenth of the core, and a divisor of it.
  for (int i = 16; i > 0; --i) {
    if (options.coresize % i == 0) return options.coresize / i;
  }
  return options.coresize;
}

PmarsCommand parsePmarsOptions(const std::vector<std::string>& args) {
  PmarsCommand command;
  // pmars's defaults; -r's -1 is "every draw once with -P, else 1".
  std::map<char, long> values = {
      {'r', -1}, {'s', 8000}, {'c', 80000}, {'p', 8000}, {'l', 100}};
  std::map<char, bool> flags;
  // The returned copy keeps whatever was parsed before the failure, so error has to be tested
  // before the other fields are used.
  auto fail = [&](std::string message) {
    command.error = std::move(message);
    return command;
  };
  for (std::size_t at = 0; at < args.size(); ++at) {
    const std::string& input = args[at];
    // pmars stops reading at an empty argument or at "$".
    if (input.empty() || input == "$") break;
    if (input[0] != '-' || input.size() == 1) {
      if (input.back() == '-') {
        return fail("The built-in simulator reads no warrior from stdin");
      }
      if (command.warriorFiles.size() == kMaxWarriors) {
        return fail("Too many parameters \"" + input + "\"");
      }
      command.warriorFiles.push_back(input);
      continue;
    }
    // Letters can be clustered, as in "-bP".
    for (std::size_t i = 1; i < input.size(); ++i) {
      const char word = input[i];
      const Option* option = findOption(word);
      if (word == '@' || (option && option->kind == Kind::kRefused)) {
        return fail(std::string("The built-in simulator does not take -") +
                    word);
      }
      if (!option) return fail("Unknown option \"" + input + "\"");
      if (option->kind == Kind::kBool) {
        // A repeated flag switches itself off again: "-bb" leaves brief false.
        flags[word] = !flags[word];
        continue;
      }
      const std::string badArgument =
          std::string("Bad argument for \"-") + word + "\" switch";
      // A value option must be the last letter of its argument, with the value in the next one:
      // "-bs 8000" works, "-s8000" does not.
      if (i + 1 != input.size() || at + 1 == args.size() ||
          args[at + 1].empty() || args[at + 1] == "$") {
        return fail(badArgument);
      }
      const std::string& text = args[++at];
      const long value = std::atol(text.c_str());
      if (!allDigits(text)) return fail(badArgument);
      if (value < option->min || value > option->max) {
        return fail(std::string("Option \"-") + word +
                    "\" value must be in the range " +
                    std::to_string(option->min) + " - " +
                    std::to_string(option->max));
      }
      values[word] = value;
      break;
    }
  }
  BattleOptions& o = command.options;
  o.coresize = static_cast<int>(values['s']);
  o.processes = static_cast<int>(values['p']);
  o.cycles = values['c'];
  o.maxLength = static_cast<int>(values['l']);
  // Absent keys of the map read as 0. The table's minimum of 1 for d and S keeps that distinct
  // from a given value, whereas "-F 0" counts as not given.
  o.minDistance = static_cast<int>(values['d']);
  o.pspaceSize = static_cast<int>(values['S']);
  o.fixedPosition = static_cast<int>(values['F']);
  o.brief = flags['b'];
  o.permutate = flags['P'];
  o.positions = flags['f']             ? Positions::kFixedSeries
                : o.fixedPosition != 0 ? Positions::kFixed
                                       : Positions::kRandom;
  const long warriors = static_cast<long>(command.warriorFiles.size());
  if (flags['f'] && o.fixedPosition != 0) {
    return fail("Only one of -f and -F can be given");
  }
  // The distance is settled before the core size, fixed position and default round count, which
  // all use it.
  if (o.minDistance == 0) {
    o.minDistance = o.maxLength;
  } else if (o.minDistance < o.maxLength) {
    return fail("Warrior distance cannot be smaller than warrior length");
  }
  if (o.coresize < warriors * o.minDistance) {
    return fail("Core size is too small");
  }
  if (o.fixedPosition != 0 && o.minDistance > o.fixedPosition) {
    return fail(
        "Position of warrior #2 cannot be smaller than warrior distance");
  }
  o.pspaceSize = effectivePspaceSize(o);
  if (o.pspaceSize > o.coresize) return fail("P-space is bigger than core");
  if (o.permutate && warriors != 2) {
    return fail("Permutation cannot be used in multiwarrior battles");
  }
  const long rounds = values['r'];
  // With -P this is twice the number of possible places: 8000 and 100 give 2 * 7801 = 15602
  // rounds, one for each place and first mover. An explicit "-r 0" stays 0.
  o.rounds =
      static_cast<int>(rounds >= 0   ? rounds
                       : o.permutate ? 2L * o.coresize - 4L * o.minDistance + 2
                                     : 1);
  if (warriors == 0) return fail("No warrior file specified");
  if (warriors != 2) {
    return fail("The built-in simulator fights two warriors");
  }
  return command;
}

}  // namespace quillora::mars
