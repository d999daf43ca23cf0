/*
 * Feeds argument lists to parsePmarsOptions and compares the options, warrior files and error text
 * it returns. Commands that pmars itself refuses are also run through runPmars, which must end
 * with a non-zero status, while those refused only by the built-in simulator are checked on the
 * parser's side alone. effectivePspaceSize is tested directly on a BattleOptions.
 */
#include "mars/battle_options.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/pmars_oracle.h"
#include "testing/temp_dir.h"

namespace quillora::mars {
namespace {

TEST(ParsePmarsOptions, TakesPmarsDefaults) {
  const PmarsCommand command = parsePmarsOptions({"a.red", "b.red"});
  ASSERT_EQ(command.error, "");
  BattleOptions expected;
  // The reader hands back both sizes worked out, not the 0 a fresh BattleOptions holds: the
  // distance is the default length of 100, the p-space 8000 / 16 = 500.
  expected.minDistance = 100;
  expected.pspaceSize = 500;
  EXPECT_EQ(command.options, expected);
  EXPECT_EQ(command.warriorFiles, (std::vector<std::string>{"a.red", "b.red"}));
}

TEST(ParsePmarsOptions, ReadsTheProgramsBattleLine) {
  const PmarsCommand command =
      parsePmarsOptions({"-b", "-s", "80", "-p", "80", "-c", "800", "-r", "100",
                         "-l", "5", "-d", "5", "-f", "a.red", "b.red"});
  ASSERT_EQ(command.error, "");
  const BattleOptions& o = command.options;
  EXPECT_TRUE(o.brief);
  EXPECT_EQ(o.coresize, 80);
  EXPECT_EQ(o.processes, 80);
  EXPECT_EQ(o.cycles, 800);
  EXPECT_EQ(o.rounds, 100);
  EXPECT_EQ(o.maxLength, 5);
  EXPECT_EQ(o.minDistance, 5);
  EXPECT_EQ(o.pspaceSize, 5);  // a sixteenth of 80
  EXPECT_EQ(o.positions, Positions::kFixedSeries);
  EXPECT_FALSE(o.permutate);
}

TEST(ParsePmarsOptions, ReadsSwitchesTogetherAndTogglesThem) {
  // The P inside "-bP" is the first of the three toggles. No -r is given, so the round count has
  // to come from -P.
  const PmarsCommand command =
      parsePmarsOptions({"-bP", "-s", "80", "-l", "5", "-P", "-P", "-S", "7",
                         "-F", "9", "a", "b"});
  ASSERT_EQ(command.error, "");
  EXPECT_TRUE(command.options.brief);
  EXPECT_TRUE(command.options.permutate);  // three times: on
  EXPECT_EQ(command.options.positions, Positions::kFixed);
  EXPECT_EQ(command.options.fixedPosition, 9);
  EXPECT_EQ(command.options.pspaceSize, 7);
  EXPECT_EQ(command.options.minDistance, 5);              // the length
  // The second warrior can stand at 5 to 75, which is 80 - 2 * 5 + 1 = 71 places, each with either
  // first mover: 142 rounds.
  EXPECT_EQ(command.options.rounds, 2 * 80 - 4 * 5 + 2);  // every draw once
}

TEST(ParsePmarsOptions, DefaultPspaceIsTheLargestSixteenthOrLessThatDivides) {
  struct Case {
    int coresize;
    int pspace;
  };
  // The core is divided by its largest divisor up to 16: 20 / 10 = 2 and 30 / 15 = 2, while the
  // prime 83 has only 1 and keeps the whole core.
  for (const Case& c : {Case{8000, 500}, Case{80, 5}, Case{20, 2}, Case{83, 83},
                        Case{800, 50}, Case{30, 2}}) {
    BattleOptions options;
    options.coresize = c.coresize;
    EXPECT_EQ(effectivePspaceSize(options), c.pspace) << c.coresize;
  }
}

// Each refused command with the reason, and pmars refusing it too.
TEST(ParsePmarsOptions, RefusesWhatPmarsRefuses) {
  TempDir dir;
  const std::string a = dir.file("a.red");
  // A warrior that loads, so that pmars's refusal comes from the options. The temporary stream
  // closes at the end of the statement, before pmars opens the file.
  std::ofstream(a) << ";redcode-94\n;assert 1\nmov.i $0, $1\nend\n";
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A switch at the end has no value left to take. At length 41 the distance is 41 too, and two
  // such distances need 82 cells of a core of 80.
  const std::vector<Case> cases = {
      {{"-x", a, a}, "Unknown option \"-x\""},
      {{"-s", a, a}, "Bad argument for \"-s\" switch"},
      {{"-s", "-5", a, a}, "Bad argument for \"-s\" switch"},
      {{"-sb", "80", a, a}, "Bad argument for \"-s\" switch"},
      {{"-s", "8x", a, a}, "Bad argument for \"-s\" switch"},
      {{a, a, "-r"}, "Bad argument for \"-r\" switch"},
      {{"-l", "1001", a, a},
       "Option \"-l\" value must be in the range 1 - 1000"},
      {{"-c", "0", a, a},
       "Option \"-c\" value must be in the range 1 - 9223372036854775807"},
      {{"-f", "-F", "200", a, a}, "Only one of -f and -F can be given"},
      {{"-l", "10", "-d", "5", a, a},
       "Warrior distance cannot be smaller than warrior length"},
      {{"-s", "80", "-l", "41", a, a}, "Core size is too small"},
      {{"-F", "50", a, a},
       "Position of warrior #2 cannot be smaller than warrior distance"},
      {{"-s", "80", "-l", "5", "-S", "81", a, a},
       "P-space is bigger than core"},
      {{"-P", a, a, a}, "Permutation cannot be used in multiwarrior battles"},
      {{"-b"}, "No warrior file specified"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parsePmarsOptions(c.args).error, c.error);
    // Copied because the extra -b is for pmars alone; the parser has read the arguments without
    // it.
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "-b");
    EXPECT_NE(runPmars(args).exitStatus, 0) << c.error;
  }
  // Accepted by pmars, but not by the built-in simulator.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-k", a, a},
                                             {"-o", a, a},
                                             {"-=", "W", a, a},
                                             {"-8", a, a},
                                             {"-V", a, a},
                                             {"-Q", "1", a, a},
                                             {a},
                                             {a, a, a},
                                             {"-", a}}) {
    // Any reason will do here: pmars accepts these commands, so it has no wording to match.
    EXPECT_NE(parsePmarsOptions(args).error, "") << args[0];
  }
}

TEST(ParsePmarsOptions, StopsReadingAtAnEmptyArgumentOrADollar) {
  // Read on, "-x" would be an unknown option, and "c" below a third warrior, so an empty error
  // shows that the rest was ignored.
  EXPECT_EQ(parsePmarsOptions({"a", "b", "", "-x"}).error, "");
  EXPECT_EQ(parsePmarsOptions({"a", "b", "$", "c"}).error, "");
}

}  // namespace
}  // namespace quillora::mars
