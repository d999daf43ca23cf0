/*
 * Exercises the filling of a cell, first with a scripted shell that writes made-up score files,
 * then with real battles run through the system shell. The fixture records the cell's text at each
 * battle, which lets the tests compare what was fought with what the cell holds afterwards.
 * Stopping is provoked through the stop file, the keyboard, an interrupt and a missing score.
 */
#include "engine/new_warrior.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/command_lines.h"
#include "battle/process_battle_set.h"
#include "battle/shell_battle_launcher.h"
#include "platform/interrupts.h"
#include "platform/system_shell.h"
#include "testing/fake_console.h"
#include "testing/recording_shell.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// A run with testnew on in a temporary directory: the stop file exists, and
// the shell answers each test battle with the next first score of a list
// (a negative entry: a battle that writes no score), keeping the cell's text
// as it was fought.
class TestedWarriorTest : public ::testing::Test {
 public:
  TestedWarriorTest() : ctx_(soupContext(dir_.path())) {
    ctx_.settings.testnew = 1;
    ctx_.settings.testwarrior = dir_.file("test.red");
    ctx_.settings.deletefile = dir_.file("DeleteMe");
    ctx_.scoreFile = dir_.file("qltemp.sco");
    spit(ctx_.settings.deletefile, "Delete this file to stop Quillora\r\n");
    // Column 3, row 2: the file name puts the row first, hence the 02_03.red in the score text
    // below.
    cell_ = cellFile(ctx_, 3, 2);
    shell_.setHandler([this](const std::string&) {
      // The text is stored before anything else, so its count is also the number of the current
      // battle, starting at 1, that onBattle_ receives.
      fought_.push_back(slurp(cell_.path));
      const std::size_t n = fought_.size();
      if (onBattle_) onBattle_(n);
      // Battles past the end of the list score 0, so a case with an empty list keeps failing until
      // something stops it.
      const float score = n <= scores_.size() ? scores_[n - 1] : 0;
      // Returning before the write leaves no score file for this battle, which is what makes it
      // count as one without a score.
      if (score < 0) return;
      spit(ctx_.scoreFile, "02_03.red by anonymous scores " +
                               numberTextBare(score) +
                               "\r\ntest warrior by anonymous scores 0\r\n"
                               "Results: 1 0 0\r\n");
    });
  }

  FilledCell make() {
    // Launcher and battle set are built anew for each call, after the test has finished changing
    // the settings.
    ShellBattleLauncher launcher(ctx_, shell_);
    ProcessBattleSet battles(ctx_.settings, launcher,
                             battleTimeLimits(ctx_.settings, 0));
    return makeTestedWarrior(ctx_, console_, battles, random_, cell_, 0);
  }

  // The cell holds the warrior of the last battle, whole.
  void expectLastWarriorKept(const NewWarrior& warrior) {
    // Must be an ASSERT, since back() on an empty vector below would be undefined.
    ASSERT_FALSE(fought_.empty());
    const std::string text = slurp(cell_.path);
    EXPECT_EQ(text, fought_.back());
    const ParsedWarrior w = parseWarrior(text, cell_.name);
    EXPECT_EQ(w.problem, "");
    EXPECT_EQ(static_cast<int>(w.lines.size()), warrior.length);
    EXPECT_EQ(w.species, warrior.species);
  }

  // dir_ comes first because ctx_ is initialised from its path. The members are public because the
  // stop cases reach them through a TestedWarriorTest reference, which protected access from the
  // derived test class would not allow.
  TempDir dir_;
  ProgramContext ctx_;
  CellFile cell_;
  FakeConsole console_;
  RecordingShell shell_;
  MersenneRandom random_{17};
  std::vector<float> scores_;
  std::function<void(std::size_t)> onBattle_;
  std::vector<std::string> fought_;
};

TEST_F(TestedWarriorTest, TriesUntilAWarriorReachesMintestscore) {
  // 149.5 falls just short and 150 just suffices, so the third battle ends the attempts and the
  // 200 is never used.
  scores_ = {100, 149.5f, 150, 200};
  const FilledCell filled = make();
  const NewWarrior& warrior = filled.warrior;
  EXPECT_FALSE(filled.stopsRun);
  ASSERT_EQ(shell_.commands().size(), 3u);
  EXPECT_EQ(shell_.commands()[0],
            battleCommandLine(ctx_.battlecmd, cell_.path,
                              ctx_.settings.testwarrior, ctx_.scoreFile));
  EXPECT_NE(fought_[0], fought_[1]);  // a fresh warrior for every attempt
  EXPECT_EQ(warrior.origin, "02_03.red");
  expectLastWarriorKept(warrior);
  EXPECT_EQ(console_.keyReads(), 2);  // one look for Esc per failed attempt
}

TEST_F(TestedWarriorTest, AFirstWarriorThatPassesIsKept) {
  scores_ = {200};
  const FilledCell filled = make();
  expectLastWarriorKept(filled.warrior);
  EXPECT_FALSE(filled.stopsRun);
  EXPECT_EQ(shell_.commands().size(), 1u);
}

TEST_F(TestedWarriorTest, GivesUpWhenTheRunIsStopped) {
  struct Case {
    const char* what;
    std::function<void(TestedWarriorTest&)> arrange;
    std::size_t attempts;
    bool failure;  // the battle without a score is told
  };
  // The attempts count the battle after which the run stops: with the keys a, b and Esc, one is
  // read after each failure, so the third attempt is the last.
  const Case cases[] = {
      {"stop file deleted during the second battle",
       [](TestedWarriorTest& t) {
         t.onBattle_ = [&t](std::size_t n) {
           if (n == 2) deleteFile(t.ctx_.settings.deletefile);
         };
       },
       2, false},
      {"Esc after two other keys",
       [](TestedWarriorTest& t) { t.console_.pushKeys("ab\x1b"); }, 3, false},
      {"ctrl-c", [](TestedWarriorTest&) { simulateInterrupt(); }, 1, false},
      {"the second battle gives no score",
       [](TestedWarriorTest& t) {
         // The 10 fails and leads to a second battle, whose -1 ends the run; the last entry would
         // serve only a wrongly started third one.
         t.scores_ = {10, -1, 10};
       },
       2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestedWarriorTest& t = *this;
    // All cases share one fixture. Clearing fought_ also restarts the battle numbers, on which the
    // deletion at n == 2 depends.
    t.scores_.clear();
    t.onBattle_ = nullptr;
    t.fought_.clear();
    spit(t.ctx_.settings.deletefile, "Delete this file to stop Quillora\r\n");
    // The shell's command list grows across the cases, so only the difference belongs to this one.
    const std::size_t before = shell_.commands().size();
    c.arrange(t);
    const FilledCell filled = make();
    // The interrupt count is global to the process; left pending, it would stop the following case
    // after its first attempt.
    clearInterrupts();
    EXPECT_TRUE(filled.stopsRun);
    EXPECT_EQ(shell_.commands().size() - before, c.attempts);
    expectLastWarriorKept(filled.warrior);
    ASSERT_EQ(filled.failure.has_value(), c.failure);
    if (c.failure) {
      EXPECT_EQ(filled.failure->commandLine, shell_.commands().back());
    }
  }
}

// The system shell, counting its runs; past a limit it deletes the stop file,
// so that a test warrior no random warrior can beat ends the attempts.
class CountingShell final : public Shell {
 public:
  CountingShell(std::string stopFile, int limit)
      : stopFile_(std::move(stopFile)), limit_(limit) {}
  bool run(const std::string& commandLine) override {
    // The file goes before the battle numbered limit_ is run. That battle still takes place, and
    // if it fails, the check after it finds the file missing and ends the attempts.
    if (++runs_ == limit_) deleteFile(stopFile_);
    return shell_.run(commandLine);
  }
  // Goes through run so that quiet battles count toward the limit too.
  bool runQuietly(const std::string& commandLine) override {
    return run(commandLine);
  }
  int runs() const { return runs_; }

 private:
  SystemShell shell_;
  std::string stopFile_;
  int limit_;
  int runs_ = 0;
};

TEST(NewCellWarriorTest, ATestedWarriorBeatsTheRealTestWarriorInPmars) {
  TempDir dir;
  ProgramContext ctx = soupContext(dir.path());
  ctx.settings.testnew = 1;
  ctx.settings.mintestscore = 150;
  ctx.settings.testwarrior = dir.file("test.red");
  ctx.settings.deletefile = dir.file("DeleteMe");
  ctx.scoreFile = dir.file("qltemp.sco");
  // The opponent only jumps to itself, so it never attacks and a random warrior has to bring it
  // down or make it stop.
  spit(ctx.settings.testwarrior,
       ";redcode\r\n;name test warrior\r\n;assert 1\r\njmp 0\r\nend 0\r\n");
  spit(ctx.settings.deletefile, "Delete this file to stop Quillora\r\n");
  const CellFile cell = cellFile(ctx, 2, 2);
  FakeConsole console;
  CountingShell shell(ctx.settings.deletefile, 2000);
  // The fixed seed makes the sequence of warriors repeatable.
  MersenneRandom random(8);
  ShellBattleLauncher launcher(ctx, shell);
  ProcessBattleSet battles(ctx.settings, launcher,
                           battleTimeLimits(ctx.settings, 0));
  const FilledCell filled =
      newCellWarrior(ctx, console, battles, random, cell, 0);
  const NewWarrior& warrior = filled.warrior;
  ASSERT_FALSE(filled.stopsRun) << shell.runs() << " battles without a pass";
  const ParsedWarrior w = parseWarrior(slurp(cell.path), cell.name);
  EXPECT_EQ(w.problem, "");
  EXPECT_EQ(static_cast<int>(w.lines.size()), warrior.length);
  // The score file holds the passing battle: the new warrior named first.
  const std::string scores = slurp(ctx.scoreFile);
  // The first match lies in the first fighter's line; adding 7, the length of the searched text,
  // puts readNumber on its score.
  const std::size_t at = scores.find("scores ");
  ASSERT_NE(at, std::string::npos) << scores;
  // rfind from position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(scores.rfind(cell.name, 0), 0u) << scores;
  EXPECT_GE(readNumber(std::string_view(scores).substr(at + 7)), 150) << scores;
}

TEST(NewCellWarriorTest, WithoutTestnewWritesOneWarriorAndFightsNothing) {
  TempDir dir;
  ProgramContext ctx = soupContext(dir.path());
  ctx.settings.testnew = 0;
  const CellFile cell = cellFile(ctx, 4, 5);
  FakeConsole console;
  RecordingShell shell;
  MersenneRandom random(3);
  ShellBattleLauncher launcher(ctx, shell);
  ProcessBattleSet battles(ctx.settings, launcher,
                           battleTimeLimits(ctx.settings, 0));
  const FilledCell filled =
      newCellWarrior(ctx, console, battles, random, cell, 0);
  const NewWarrior& warrior = filled.warrior;
  const ParsedWarrior w = parseWarrior(slurp(cell.path), cell.name);
  EXPECT_EQ(w.problem, "");
  EXPECT_EQ(static_cast<int>(w.lines.size()), warrior.length);
  // The species equals the cell's own file name here, row 5 before column 4.
  EXPECT_EQ(warrior.species, "05_04.red");
  // The shell has no handler, so a battle started by mistake would show up as a recorded command.
  EXPECT_TRUE(shell.commands().empty());
  EXPECT_EQ(console.transcript(), "");
  EXPECT_FALSE(filled.stopsRun);
}

}  // namespace
}  // namespace quillora
