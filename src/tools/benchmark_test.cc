#include "tools/benchmark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/number_text.h"
#include "battle/command_lines.h"
#include "platform/interrupts.h"
#include "platform/system_shell.h"
#include "soup/cell_naming.h"
#include "testing/fake_console.h"
#include "testing/recording_shell.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"
#include "testing/test_warriors.h"
#include "testing/waiting_user_console.h"
#include "tools/bench_report.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// Stands for a shell that cannot be started. A false return has to surface as a FileError from the
// benchmark.
class FailingShell final : public Shell {
 public:
  bool run(const std::string&) override { return false; }
  bool runQuietly(const std::string&) override { return false; }
};

// The blank at the end counts: the text is 32 characters long, so the cursor must stop in column
// 33 behind it.
const std::string kNoScores = "No scores, check test directory ";

class BenchmarkTest : public ::testing::Test {
 protected:
  BenchmarkTest() : console_(screen_) {
    // The interrupt count is shared by the whole process, so a count left by an earlier test could
    // end this one's loops or waits early.
    clearInterrupts();
    Settings& s = ctx_.settings;
    s.soupdir = dir_.file("soup");
    s.benchdir = dir_.file("bench");
    s.tempbase = dir_.file("qltemp");
    s.maxpmlen = s.maxlen;
    s.screenlines = 22;
    // With 100 rounds the adjusted score is simply the mean of the subject's scores, which keeps
    // the expected numbers easy to check: 150 and 300 give 225.
    s.benchrounds = 100;
    fs::create_directory(s.soupdir);
    fs::create_directory(s.benchdir);
    computeSoupValues(ctx_);
    cursor_ = {2, 3};
    // Worked out once, here. opponent() and work() read the settings at each call instead, so they
    // follow a test that changes benchdir or tempbase.
    warriorPath_ = cellPath(ctx_, 2, 3);
  }
  ~BenchmarkTest() override { clearInterrupts(); }

  BattlePath shellPath() const {
    return battlePathFor(ctx_, nullptr, Simulator::kShell, 0);
  }

  std::string opponent(const std::string& name) {
    return ctx_.settings.benchdir + "/" + name;
  }
  std::string work(const std::string& extension) {
    return ctx_.settings.tempbase + extension;
  }
  // The complete command expected for one battle. Output is appended with >>, since the blocks of
  // successive battles collect in the same .out file.
  std::string battleLine(const std::string& opponentPath) {
    return buildBenchCommand(ctx_.settings, warriorPath_) +
           quoteShellArgument(opponentPath) + " >> " +
           quoteShellArgument(work(".out"));
  }
  // A shell that answers each benchmark battle with the block given for its
  // opponent, as pmars -b would write it.
  void answerBattles(std::map<std::string, std::string> blocks) {
    // The handler outlives this call, so it holds its own copy of the blocks. It also snapshots
    // the .dir listing at each command, because that file is gone once the benchmark returns. A
    // command that matches no block adds nothing, just like a rejected opponent.
    shell_.setHandler([this, blocks](const std::string& command) {
      listingsSeen_.push_back(slurp(work(".dir")));
      for (const auto& [path, block] : blocks) {
        if (command == battleLine(path)) appendTextFile(work(".out"), block);
      }
    });
  }
  // The state after a benchmark without a usable report: the message is the last thing printed,
  // one key was awaited, .out stays and the other two work files are gone. It compares the end of
  // the transcript, so it can be used again on the same screen.
  void expectAbandoned(const WaitingUserConsole& console) {
    EXPECT_EQ(screen_.rowText(2), "Testing redcode... (don't press any keys)");
    const std::string& shown = screen_.transcript();
    // Without this check a shorter transcript would make the subtraction below wrap around. A
    // failure here leaves just this helper, not the calling test.
    ASSERT_GE(shown.size(), kNoScores.size());
    EXPECT_EQ(shown.substr(shown.size() - kNoScores.size()), kNoScores);
    EXPECT_EQ(screen_.cursorColumn(), 1 + static_cast<int>(kNoScores.size()));
    EXPECT_EQ(console.sights().size(), 1u);
    EXPECT_EQ(screen_.pendingKeys(), 0u);
    EXPECT_FALSE(fs::exists(work(".dir")));
    EXPECT_TRUE(fs::exists(work(".out")));
    EXPECT_FALSE(fs::exists(work(".rep")));
    EXPECT_FALSE(console.gaveUp());
  }

  TempDir dir_;
  ProgramContext ctx_;
  CellPos cursor_{1, 1};  // where the menu starts it
  // Must stay declared before console_, which is constructed on top of it.
  FakeConsole screen_;
  WaitingUserConsole console_;
  RecordingShell shell_;
  std::string warriorPath_;
  std::vector<std::string> listingsSeen_;
};

TEST_F(BenchmarkTest, ACellWithoutWarriorDoesNothing) {
  for (const bool commentsOnly : {false, true}) {
    if (commentsOnly) writeTestWarrior(warriorPath_, "Empty", {});
    EXPECT_FALSE(benchmarkCell(ctx_, cursor_, console_, shell_, shellPath()));
  }
  EXPECT_EQ(screen_.clears(), 0);
  EXPECT_EQ(screen_.transcript(), "");
  EXPECT_TRUE(shell_.commands().empty());
  EXPECT_FALSE(fs::exists(work(".dir")));
  EXPECT_FALSE(fs::exists(work(".out")));
}

TEST_F(BenchmarkTest, FightsEveryOpponentAndShowsTheReport) {
  writeTestWarrior(warriorPath_, "Bench Subject", kImpLines);
  for (const char* name : {"zz.red", "imp.red", "with blank.red", "x.txt"}) {
    spit(opponent(name), "x");
  }
  answerBattles({
      {opponent("imp.red"),
       "Bench Subject by test scores 150\nImp by A.K. Dewdney scores 60\n"
       "Results: 40 10 50\n"},
      {opponent("with blank.red"),
       "Bench Subject by test scores 300\nBlank Name by me scores 0\n"
       "Results: 100 0 0\n"},
      // zz.red gives nothing: the simulator rejected it.
  });
  console_.pressWhenWaiting({"x"});

  EXPECT_TRUE(benchmarkCell(ctx_, cursor_, console_, shell_, shellPath()));

  EXPECT_EQ(shell_.commands(),
            (std::vector<std::string>{battleLine(opponent("imp.red")),
                                      battleLine(opponent("with blank.red")),
                                      battleLine(opponent("zz.red"))}));
  const std::string listing = opponent("imp.red") + "\r\n" +
                              opponent("with blank.red") + "\r\n" +
                              opponent("zz.red") + "\r\n";
  EXPECT_EQ(listingsSeen_, std::vector<std::string>(3, listing));
  const std::string progress =
      "\nTesting redcode... (don't press any keys)\n" + warriorPath_ + " vs " +
      opponent("imp.red") + "\n" + warriorPath_ + " vs " +
      opponent("with blank.red") + "\n" + warriorPath_ + " vs " +
      opponent("zz.red") + "\n";
  EXPECT_EQ(screen_.transcript().substr(0, progress.size()), progress);
  const std::string ruler(kBenchRuler);
  ASSERT_EQ(console_.sights().size(), 1u);
  EXPECT_EQ(console_.sights()[0].screen,
            "Opponent        Scores     Results     Performance of Bench "
            "Subject\n" +
                ruler + "\n" + "Imp             150  60    40 10 50    " +
                std::string(20, '*') + "\n" +
                "Blank Name      300  0     100 0 0     " +
                std::string(40, '*') + "\n" + ruler + "\n" +
                "Adjusted Score: 225\n"
                "Against the set bench, 100 rounds a battle\n");
  EXPECT_FALSE(console_.gaveUp());
  EXPECT_FALSE(fs::exists(work(".dir")));
  EXPECT_FALSE(fs::exists(work(".out")));
  EXPECT_FALSE(fs::exists(work(".rep")));
}

TEST_F(BenchmarkTest, LinksUnderTheWorkFileNamesAreNeverWrittenThrough) {
  writeTestWarrior(warriorPath_, "Bench Subject", kImpLines);
  spit(opponent("imp.red"), "x");
  TempDir elsewhere;
  for (const char* extension : {".dir", ".out", ".rep"}) {
    spit(elsewhere.file(extension), "precious");
    fs::create_symlink(elsewhere.file(extension), work(extension));
  }
  answerBattles({{opponent("imp.red"),
                  "Bench Subject by test scores 150\nImp by A.K. Dewdney "
                  "scores 60\nResults: 40 10 50\n"}});
  console_.pressWhenWaiting({"x"});
  EXPECT_TRUE(benchmarkCell(ctx_, cursor_, console_, shell_, shellPath()));
  ASSERT_EQ(console_.sights().size(), 1u);
  EXPECT_NE(console_.sights()[0].screen.find("Adjusted Score: 150"),
            std::string::npos)
      << console_.sights()[0].screen;
  for (const char* extension : {".dir", ".out", ".rep"}) {
    EXPECT_EQ(slurp(elsewhere.file(extension)), "precious") << extension;
    EXPECT_FALSE(fs::exists(work(extension))) << extension;
  }
}

TEST_F(BenchmarkTest, NothingToFightAbandonsTheReport) {
  writeTestWarrior(warriorPath_, "Alone", kImpLines);
  spit(opponent("imp.red"), "x");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {dir_.file("no such dir"), "*.red"},
      {ctx_.settings.benchdir, "*.cw"},
  };
  for (const auto& [benchdir, mask] : cases) {
    SCOPED_TRACE(benchdir + "/" + mask);
    ctx_.settings.benchdir = benchdir;
    ctx_.settings.benchmask = mask;
    WaitingUserConsole console(screen_);
    screen_.pushKeys("typed ahead");
    console.pressWhenWaiting({"x"});
    EXPECT_TRUE(benchmarkCell(ctx_, cursor_, console, shell_, shellPath()));
    EXPECT_TRUE(shell_.commands().empty());
    expectAbandoned(console);
    EXPECT_EQ(slurp(work(".out")), "");
    fs::remove(work(".out"));
  }
}

TEST_F(BenchmarkTest, ABrokenBlockAbandonsTheReportAndKeepsTheOutput) {
  writeTestWarrior(warriorPath_, "Subject", kImpLines);
  spit(opponent("a.red"), "x");
  spit(opponent("b.red"), "x");
  const std::string good =
      "Subject by me scores 100\nA by x scores 50\nResults: 1 2 3\n";
  answerBattles({{opponent("a.red"), good},
                 {opponent("b.red"),
                  "Subject by me scores 100\nB by x scores 50\nShort\n"}});
  console_.pressWhenWaiting({"x"});
  EXPECT_TRUE(benchmarkCell(ctx_, cursor_, console_, shell_, shellPath()));
  expectAbandoned(console_);
  EXPECT_EQ(slurp(work(".out")),
            good + "Subject by me scores 100\nB by x scores 50\nShort\n");
}

TEST_F(BenchmarkTest, BenchprogTakesOver) {
  writeTestWarrior(warriorPath_, "Subject", kImpLines);
  ctx_.settings.benchprog = "./mybench -q";
  bool released = false;
  shell_.setHandler(
      [&](const std::string&) { released = console_.released(); });
  console_.pressWhenWaiting({"x"});
  EXPECT_TRUE(benchmarkCell(ctx_, cursor_, console_, shell_, shellPath()));
  EXPECT_EQ(shell_.commands(),
            (std::vector<std::string>{"./mybench -q " +
                                      quoteShellArgument(warriorPath_)}));
  EXPECT_TRUE(released);
  EXPECT_FALSE(console_.released());
  EXPECT_EQ(screen_.clears(), 1);
  EXPECT_EQ(console_.keysLeft(), 1u);
  EXPECT_FALSE(fs::exists(work(".dir")));
  EXPECT_FALSE(fs::exists(work(".out")));
}

TEST_F(BenchmarkTest, WorkFilesThatCannotBeWrittenAreFileErrors) {
  writeTestWarrior(warriorPath_, "Subject", kImpLines);
  spit(dir_.file("plain"), "x");
  ctx_.settings.tempbase = dir_.file("plain") + "/qltemp";
  EXPECT_THROW(benchmarkCell(ctx_, cursor_, console_, shell_, shellPath()),
               FileError);
}

TEST_F(BenchmarkTest, AShellThatCannotStartIsAFileError) {
  writeTestWarrior(warriorPath_, "Subject", kImpLines);
  spit(opponent("a.red"), "x");
  FailingShell shell;
  EXPECT_THROW(benchmarkCell(ctx_, cursor_, console_, shell, shellPath()),
               FileError);
}

// What pmars prints for one benchmark battle run by hand.
std::vector<std::string> pmarsLines(const std::string& commandLine) {
  std::vector<std::string> lines;
  // Error output is dropped so that warnings do not add to the three lines the caller counts. If
  // the pipe cannot be opened the result is empty and fails that count.
  FILE* out = ::popen((commandLine + " 2>/dev/null").c_str(), "r");
  if (out == nullptr) return lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
      line.pop_back();
    }
    lines.push_back(line);
  }
  ::pclose(out);
  return lines;
}

// The number behind "scores ", which is seven characters long: "Imp by me scores 60" gives 60. A
// line without it gives -1, which the caller's range check turns into a failure.
float scoreAfterScores(const std::string& line) {
  const std::size_t at = line.find("scores ");
  return at == std::string::npos ? -1 : readNumber(line.substr(at + 7));
}

// Brings text to exactly width characters. Longer text is cut, as a long name is in the report's
// first column.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST_F(BenchmarkTest, RealBattlesGiveTheRowsThatPmarsPrints) {
  Settings& s = ctx_.settings;
  s.benchrounds = 250;
  writeTestWarrior(warriorPath_, "Little Imp", kImpLines);
  writeTestWarrior(opponent("dwarf.red"), "Dwarf",
                   {"add.ab #    4 , $    3", "mov.i  $    2 , @    2",
                    "jmp.a  $   -2 , $    0", "dat.f  #    0 , #    0"});
  writeTestWarrior(opponent("sitting duck.red"), "Sitting Duck",
                   {"jmp.a  $    0 , $    0"});
  writeTestWarrior(opponent("stone's throw.red"), "Stone",
                   {"mov.i  $    2 , $    3", "jmp.a  $   -1 , $    0",
                    "dat.f  #    0 , #    0"});
  writeTestWarrior(opponent("suicide.red"), "Suicide",
                   {"dat.f  #    0 , #    0"});
  const std::vector<std::string> opponents = {
      opponent("dwarf.red"), opponent("sitting duck.red"),
      opponent("stone's throw.red"), opponent("suicide.red")};
  SystemShell shell;
  console_.pressWhenWaiting({"x"});
  ASSERT_TRUE(benchmarkCell(ctx_, cursor_, console_, shell, shellPath()));
  ASSERT_EQ(console_.sights().size(), 1u) << screen_.screenText();
  const std::string& shown = console_.sights()[0].screen;

  std::vector<std::string> expected = {
      "Opponent        Scores     Results     Performance of Little Imp",
      std::string(kBenchRuler)};
  float total = 0;
  for (const std::string& path : opponents) {
    SCOPED_TRACE(path);
    const std::string command =
        buildBenchCommand(s, warriorPath_) + quoteShellArgument(path);
    const std::vector<std::string> byHand = pmarsLines(command);
    ASSERT_EQ(byHand.size(), 3u);
    const float mine = scoreAfterScores(byHand[0]);
    const float theirs = scoreAfterScores(byHand[1]);
    ASSERT_GE(mine, 0);
    ASSERT_GE(theirs, 0);
    total += mine;
    std::string row =
        padded(byHand[1].substr(0, byHand[1].find(" by ") + 1), 15) +
        padded(numberText(mine), 5) + padded(numberText(theirs), 5) + " " +
        padded(byHand[2].substr(8), 13);
    row.append(static_cast<std::size_t>(40 * mine / 750), '*');
    while (!row.empty() && row.back() == ' ') row.pop_back();
    expected.push_back(row);
  }
  expected.push_back(std::string(kBenchRuler));
  const float adjusted = std::floor(10 * (total / 4 / 2.5f)) / 10;
  expected.push_back("Adjusted Score:" + numberText(adjusted));
  expected.push_back("Against the set bench, 250 rounds a battle");
  std::string expectedScreen;
  for (const std::string& line : expected) expectedScreen += line + "\n";
  EXPECT_EQ(shown, expectedScreen);
  EXPECT_FALSE(fs::exists(work(".dir")));
  EXPECT_FALSE(fs::exists(work(".out")));
  EXPECT_FALSE(fs::exists(work(".rep")));
}

}  // namespace
}  // namespace quillora
