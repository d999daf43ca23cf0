/*
 * Runs battles through the shell launcher and checks the scores that come back, first with
 * scripted shells and then with a real simulator. A test sets up the context, and a helper builds
 * a launcher and a battle set around it and fights one battle in slot 0. The scripted shell plays
 * the simulator by writing prepared text to the score file, which the launcher then reads back.
 * Commands are derived from the settings, so a test that changes settings has to call prepare()
 * before it fights.
 */
#include "battle/shell_battle_launcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/number_text.h"
#include "base/text_file.h"
#include "battle/command_lines.h"
#include "battle/process_battle_set.h"
#include "soup/cell_naming.h"
#include "soup/warrior_format.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// The real thing for the battles with pmars: /bin/sh -c through system().
class SystemShell final : public Shell {
 public:
  bool run(const std::string& commandLine) override {
    // system() returns -1 when no child process could be made or waited for. A command that is not
    // found or exits with an error still counts as run here, so such a battle is recognised by its
    // missing score text and not by this result.
    return std::system(commandLine.c_str()) != -1;
  }
  bool runQuietly(const std::string& commandLine) override {
    // The redirections are appended to the text, so in a line of several commands they would cover
    // only the last one.
    return run(commandLine + " >/dev/null 2>&1");
  }
};

// One battle through the shell path, as a newborn's test battle is fought:
// slot 0 writes into scoreFile.
std::optional<FinishedBattle> fightOnShell(const ProgramContext& ctx,
                                           Shell& shell,
                                           const std::string& first,
                                           const std::string& second,
                                           const std::string& scoreFile) {
  // The benchmark file can stay empty because the launcher reads it only for benchmark battles.
  ShellBattleLauncher launcher(ctx, shell, {scoreFile, ""});
  // The set is declared after the launcher it uses, so it is destroyed first.
  ProcessBattleSet battles(ctx.settings, launcher,
                           defaultBattleTimeLimit(ctx.settings));
  return battles.fightAlone(0, first, second);
}

// The scores of a battle into the program's score file; nullopt for none.
std::optional<BattleScores> scoresOf(const ProgramContext& ctx, Shell& shell,
                                     const std::string& first,
                                     const std::string& second) {
  const std::optional<FinishedBattle> done =
      fightOnShell(ctx, shell, first, second, ctx.scoreFile);
  // Two kinds of absence become one here: no finished battle at all, and a finished battle without
  // scores. A test that needs the failure details calls fightOnShell itself.
  return done ? done->scores : std::nullopt;
}

// Refuses each command without touching the file system, so a score file found afterwards can only
// be an old one.
class UnstartableShell final : public Shell {
 public:
  bool run(const std::string&) override { return false; }
  bool runQuietly(const std::string&) override { return false; }
};

class ShellBattleLauncherTest : public testing::Test {
 protected:
  ShellBattleLauncherTest() {
    // A soup directory whose path the shell would mangle unquoted.
    ctx_.settings.soupdir = dir_.path() + "/soup it's $HOME `x`";
    std::filesystem::create_directory(ctx_.settings.soupdir);
    // The blank in the name, on top of the odd directory, makes an unquoted redirection to a file
    // under tempbase go astray.
    ctx_.settings.tempbase = ctx_.settings.soupdir + "/ql temp";
    ctx_.settings.maxpmlen = ctx_.settings.maxlen;
    prepare();
  }

  // Derives battlecmd and the score file from the settings, as set-up does.
  void prepare() {
    computeNameWidths(ctx_);
    computeBattleValues(ctx_);
  }

  // A shell that answers each battle with the next of the given score file
  // texts (nullptr: the run writes no score file).
  RecordingShell scoreWriter(std::vector<const char*> files) {
    // The texts are captured by value because the lambda outlives this call. The counter lives
    // inside the lambda, hence mutable, and moves on by one with each command.
    return RecordingShell(
        [this, files, run = std::size_t{0}](const std::string&) mutable {
          // A fatal assertion returns from the lambda alone, which is enough to keep the index in
          // range; the test goes on and is marked as failed.
          ASSERT_LT(run, files.size()) << "unexpected run";
          const char* text = files[run++];
          // An empty text still creates an empty file, which is a different case from nullptr,
          // where no file appears.
          if (text != nullptr) spit(ctx_.scoreFile, text);
        });
  }

  // Writes a one-instruction warrior to the soup file of cell (x, y) and returns its path. The
  // name in the header comes from the same coordinates, so warriors in different cells can be told
  // apart.
  std::string writeWarrior(int x, int y, const RedcodeLine& instruction) {
    WarriorHeader header;
    header.name = cellFileName(ctx_, x, y);
    header.origin = header.name;
    header.parents = "random";
    std::string text;
    writeWarriorHeader(text, ctx_.settings, header);
    text += formatRedcodeLine(instruction);
    text += kLineEnd;
    writeWarriorTail(text, 0, header.name);
    const std::string path = cellPath(ctx_, x, y);
    spit(path, text);
    return path;
  }

  std::string imp(int x, int y) {
    // Copies itself to the next address and then runs the copy, so it never dies by itself.
    return writeWarrior(x, y, {"mov", ".i  ", "$ ", "   0", "$ ", "   1"});
  }
  std::string sittingDuck(int x, int y) {
    // Executing a dat ends the process, so this warrior dies on its first turn.
    return writeWarrior(x, y, {"dat", ".f  ", "# ", "   0", "# ", "   0"});
  }

  TempDir dir_;
  ProgramContext ctx_;
};

TEST_F(ShellBattleLauncherTest,
       NormalisesByTheRoundsQuotientInSinglePrecision) {
  struct Case {
    float rounds;
    const char* file;
    float first, second;
  };
  // The quotient 100 / rounds is formed first: 5 * (100 / 3) is 166.666656,
  // where 500 / 3 would give 166.666672.
  const Case cases[] = {
      {30, "a by x scores 23\nb by y scores 0\nResults: 0 0 30\n", 76.666664f,
       0},
      {100, "a by x scores 105\nb by y scores 45\nResults:\n", 105, 45},
      {250, "a by x scores 300\nb by y scores 450\nResults:\n", 120, 180},
      {3, "a by x scores 5\nb by y scores 9\nResults:\n", 166.666656f, 300},
      {6, "a by x scores 15\nb by y scores 1\nResults:\n", 249.999985f,
       16.666666f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ctx_.settings.rounds = c.rounds;
    // The number of rounds is part of the battle command, so it is rebuilt for each case.
    prepare();
    RecordingShell shell = scoreWriter({c.file});
    const std::optional<BattleScores> battle =
        scoresOf(ctx_, shell, "a.red", "b.red");
    ASSERT_TRUE(battle);
    const BattleScores& scores = *battle;
    // Compared exactly, since the cases differ from the other order of operations only in the last
    // bits. For 250 rounds the factor is 0.4, so 300 becomes 120 and 450 becomes 180.
    EXPECT_EQ(scores.firstScore, c.first);
    EXPECT_EQ(scores.secondScore, c.second);
  }
  EXPECT_EQ(numberText(76.666664f), " 76.66666");
}

TEST_F(ShellBattleLauncherTest, OneRunWithoutFixedPositions) {
  RecordingShell shell = scoreWriter({"a scores 1\nb scores 2\nResults:\n"});
  EXPECT_TRUE(scoresOf(ctx_, shell, "soup/01_01.red", "it's.red"));
  // Without doublefixed a single run decides the battle, and its command has no -f.
  ASSERT_EQ(shell.commands().size(), 1u);
  EXPECT_EQ(shell.commands()[0],
            "pmars -b -s 80 -p 80 -c 800 -r 100 -l 5 -d 5 'soup/01_01.red' "
            "'it'\\''s.red' > " +
                quoteShellArgument(ctx_.scoreFile));
}

TEST_F(ShellBattleLauncherTest, DoubleFixedFightsTwiceSwappedAndAverages) {
  ctx_.settings.doublefixed = 1;
  ctx_.settings.rounds = 50;
  prepare();
  // The second run has the warriors swapped, so its first line belongs to B. With a factor of 100
  // / 50 = 2, A gets 200 and 180, and B gets 100 and 122, before averaging.
  RecordingShell shell = scoreWriter({
      "A by x scores 100\nB by y scores 50\nResults: 1\n",
      "B by y scores 61\nA by x scores 90\nResults: 2\n",
  });
  const std::optional<BattleScores> battle =
      scoresOf(ctx_, shell, "A.red", "B.red");
  ASSERT_TRUE(battle);
  const BattleScores& scores = *battle;
  EXPECT_EQ(scores.firstScore, 190);   // (90 + 100) / 2 per 50 rounds
  EXPECT_EQ(scores.secondScore, 111);  // (61 + 50) / 2 per 50 rounds
  const std::string prefix = "pmars -b -s 80 -p 80 -c 800 -r 50 -l 5 -d 5 -f ";
  const std::string redirect = " > " + quoteShellArgument(ctx_.scoreFile);
  EXPECT_EQ(shell.commands(),
            (std::vector<std::string>{prefix + "'A.red' 'B.red'" + redirect,
                                      prefix + "'B.red' 'A.red'" + redirect}));
}

TEST_F(ShellBattleLauncherTest, UnscorableRunsGiveNoScores) {
  struct Case {
    const char* label;
    bool doublefixed;
    std::vector<const char*> files;
  };
  const char* good = "a scores 10\nb scores 20\nResults: 1 2 3\n";
  // A usable text needs a score in each of the first two lines and a third line after them. With
  // doublefixed, one bad run spoils the battle even when the other is good.
  const Case cases[] = {
      {"two lines with scores", false, {"a scores 10\nb scores 20\n"}},
      {"no score in line 1", false, {"a by x\nb scores 20\nResults:\n"}},
      {"no score in line 2", false, {"a scores 10\nb by y\nResults:\n"}},
      {"empty score file", false, {""}},
      {"no score file written", false, {nullptr}},
      {"simulator error text",
       false,
       {"Error:\n        Unable to open file 'x.red'\n"}},
      {"second run without scores", true, {good, "a scores 1\n\n\n"}},
      {"second run with two lines", true, {good, "a scores 1\nb scores 2"}},
      {"second run writes nothing", true, {good, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ctx_.settings.doublefixed = c.doublefixed ? 1 : 0;
    prepare();
    // Whatever an earlier battle left behind must not count.
    spit(ctx_.scoreFile, good);
    RecordingShell shell = scoreWriter(c.files);
    EXPECT_FALSE(scoresOf(ctx_, shell, "a.red", "b.red"));
    // An unusable result is not retried, and a good first run does not spare the second.
    EXPECT_EQ(shell.commands().size(), c.files.size());
  }
}

// The failure says what ran and what it printed; the score file is the one
// given (a slot's own, for a new warrior tested beside battles in flight).
TEST_F(ShellBattleLauncherTest, ABattleWithoutAScoreTellsItsCommandAndOutput) {
  // Named like the file of slot 3 but handed over as slot 0's file, so the launcher must use the
  // given path and not the program's score file.
  const std::string scoreFile = ctx_.settings.tempbase + ".3.sco";
  RecordingShell shell(
      [&](const std::string&) { spit(scoreFile, "no scores here\n"); });
  const std::optional<FinishedBattle> done =
      fightOnShell(ctx_, shell, "a.red", "b.red", scoreFile);
  ASSERT_TRUE(done);
  EXPECT_FALSE(done->scores);
  EXPECT_EQ(done->failure.commandLine,
            "pmars -b -s 80 -p 80 -c 800 -r 100 -l 5 -d 5 'a.red' 'b.red' > " +
                quoteShellArgument(scoreFile));
  EXPECT_EQ(done->failure.output, "no scores here\n");
  EXPECT_FALSE(done->failure.timedOut);
}

TEST_F(ShellBattleLauncherTest, AShellThatCannotStartGivesNoScores) {
  // A valid result from earlier is in place; the launcher deletes it before starting the command,
  // so it cannot be taken for this battle's.
  spit(ctx_.scoreFile, "a scores 10\nb scores 20\nResults: 1 2 3\n");
  UnstartableShell shell;
  EXPECT_FALSE(scoresOf(ctx_, shell, "a.red", "b.red"));
}

TEST_F(ShellBattleLauncherTest, ZeroScoresAreScores) {
  // Zero must stay distinct from a missing score. The third line is only required to exist, so any
  // text will do.
  RecordingShell shell = scoreWriter({"a scores 0\nb scores 0\nx\n"});
  const std::optional<BattleScores> battle =
      scoresOf(ctx_, shell, "a.red", "b.red");
  ASSERT_TRUE(battle);
  const BattleScores& scores = *battle;
  EXPECT_EQ(scores.firstScore, 0);
  EXPECT_EQ(scores.secondScore, 0);
}

TEST_F(ShellBattleLauncherTest, RealBattlesSetBothScores) {
  SystemShell shell;
  const std::string winner = imp(1, 1);
  const std::string loser = sittingDuck(2, 1);

  std::optional<BattleScores> battle = scoresOf(ctx_, shell, winner, loser);
  ASSERT_TRUE(battle);
  BattleScores scores = *battle;
  // A win is worth 3 points and a tie 1, so 100 wins in 100 rounds give 300.
  EXPECT_EQ(scores.firstScore, 300);
  EXPECT_EQ(scores.secondScore, 0);

  // Swapping the arguments must swap the scores, which shows that they follow the order of the
  // call.
  battle = scoresOf(ctx_, shell, loser, winner);
  ASSERT_TRUE(battle);
  scores = *battle;
  EXPECT_EQ(scores.firstScore, 0);
  EXPECT_EQ(scores.secondScore, 300);

  battle = scoresOf(ctx_, shell, winner, imp(3, 1));  // every round a tie
  ASSERT_TRUE(battle);
  scores = *battle;
  EXPECT_EQ(scores.firstScore, 100);
  EXPECT_EQ(scores.secondScore, 100);
}

TEST_F(ShellBattleLauncherTest, RealDoubleFixedBattleOverThirtyRounds) {
  ctx_.settings.doublefixed = 1;
  ctx_.settings.rounds = 30;
  prepare();
  SystemShell shell;
  const std::optional<BattleScores> battle =
      scoresOf(ctx_, shell, sittingDuck(1, 2), imp(2, 2));
  ASSERT_TRUE(battle);
  const BattleScores& scores = *battle;
  EXPECT_EQ(scores.firstScore, 0);
  // The factor 100 / 30 has no exact float value, so the comparison allows for rounding.
  EXPECT_FLOAT_EQ(scores.secondScore, 300);  // 90 per 30 rounds, twice
}

TEST_F(ShellBattleLauncherTest, RealBattlesThatCannotBeFoughtGiveNoScores) {
  SystemShell shell;
  const std::string warrior = imp(1, 1);

  EXPECT_FALSE(
      scoresOf(ctx_, shell, warrior, cellPath(ctx_, 5, 5)));  // no such file

  // The shell itself still starts and only fails to find the program, so run() reports success and
  // the battle fails for lack of score text.
  ctx_.settings.pmars = dir_.file("no-such-simulator");
  prepare();
  EXPECT_FALSE(scoresOf(ctx_, shell, warrior, imp(2, 1)));
}

}  // namespace
}  // namespace quillora
