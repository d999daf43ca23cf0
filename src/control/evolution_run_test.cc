/*
 * Drives evolutionRun from the outside, mostly with a recording shell in place of the simulator.
 * Each battle command reaches a handler that writes a score file and can then step in, for
 * instance by deleting the stop file, pushing a key or raising an interrupt at a chosen battle.
 * The tests judge a run by its end, the console transcript and the files it leaves in the
 * temporary folder. In the fixture, scores_, hook_ and battles_ steer and count the battles; they
 * carry over from one run to the next within a test, so a test with several runs must reset them
 * or allow for what is left.
 */
#include "control/evolution_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text_file.h"
#include "control/run_battles.h"
#include "display/soup_display.h"
#include "platform/interrupts.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"
#include "testing/fake_console.h"
#include "testing/headless_run_settings.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// The simulator's three output lines with these raw scores.
std::string scoreText(float first, float second) {
  // The cast drops the decimals that std::to_string would print for a float: 112 comes out as
  // "112", not "112.000000".
  return "A by x scores " + std::to_string(static_cast<int>(first)) +
         "\nB by y scores " + std::to_string(static_cast<int>(second)) +
         "\nResults: 1 2 3\n";
}

// The path after " > " of a battle command line, unquoted.
std::string scoreFileOf(const std::string& commandLine) {
  // The search runs from the end, so an earlier " > " in the command does not count; the 3 skips
  // the separator itself.
  std::string target = commandLine.substr(commandLine.rfind(" > ") + 3);
  if (target.size() >= 2 && target.front() == '\'') {
    target = target.substr(1, target.size() - 2);
  }
  return target;
}

// One fight as its report line tells it, the cells by their names without ".red".
struct Report {
  std::string first, second, winner, loser;
  int firstScore = 0, secondScore = 0;
};

// Parses the report lines of a run without the soup shown.
std::vector<Report> reportsOf(const std::string& transcript) {
  // Groups 1 and 2 are the fighters, 3 and 4 their scores in four columns, 5 and 6 the winner and
  // the loser. The pattern is static, so it is compiled once.
  static const std::regex kLine(
      R"((\d\d_\d\d) vs (\d\d_\d\d):([ \d]{4})([ \d]{4})  (\d\d_\d\d)-->(\d\d_\d\d)( C|  )(S| ) Gen: \d+     )");
  std::vector<Report> reports;
  LineCursor lines(transcript);
  std::string_view line;
  while (lines.next(line)) {
    // A report starts with its newline instead of ending with one, so the transcript opens with an
    // empty line.
    if (line.empty()) continue;
    std::cmatch m;
    EXPECT_TRUE(std::regex_match(line.begin(), line.end(), m, kLine))
        << "report line: [" << line << "]";
    // EXPECT_TRUE does not leave the function; without this check a line that failed to match
    // would hand empty groups to std::stoi, which throws.
    if (m.empty()) continue;
    // std::stoi skips the padding, so " 112" and "  80" give 112 and 80.
    reports.push_back(
        {m[1], m[2], m[5], m[6], std::stoi(m[3]), std::stoi(m[4])});
  }
  return reports;
}

// A seeded random source and scripted battles make the runs repeatable. battle() answers the
// commands, and the tests steer it through scores_ and hook_.
class EvolutionRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = ctx_.settings;
    placeHeadlessRun(s, dir_, 4, 3);
    // With attraction 0 no win is recorded, so a fight leaves the winner's file as it was. Tests
    // that need win records turn it on themselves.
    s.attraction = 0;
    s.maxpmlen = s.maxlen;
    // Has to come after the settings it derives from. A test that changes the display or the
    // simulator afterwards calls it again.
    computeDerivedValues(ctx_);
    shell_.setHandler([this](const std::string& line) { battle(line); });
  }

  // The interrupt count lives outside the fixture; left standing, it would halt the next test's
  // run after its first iteration.
  void TearDown() override { clearInterrupts(); }

  // What the fake simulator does at each battle: write the next scores (or
  // an unscorable file), then run the hook of this battle.
  void battle(const std::string& commandLine) {
    // Counted before the hook is called, so the hooks see the first battle as 1.
    ++battles_;
    const std::string scoreFile = scoreFileOf(commandLine);
    // With one battle at a time, the command must write to the context's own score file.
    EXPECT_EQ(scoreFile, ctx_.scoreFile);
    if (!scores_.empty()) {
      // A queued nullopt stands for a battle without a score. Once the queue is empty, battles end
      // 112 to 80 for the first cell.
      const auto next = scores_.front();
      scores_.pop_front();
      spit(scoreFile, next ? scoreText(next->first, next->second)
                           : std::string("pMARS: no warriors\n"));
    } else {
      spit(scoreFile, scoreText(112, 80));
    }
    // Runs after the score file is written and before the run reads it, so a hook can still take
    // the file away.
    if (hook_) hook_(battles_);
  }

  // Battle n is still scored, bred and reported, because the loop looks for the stop file before
  // it starts a fight. Replaces a hook set earlier.
  void deleteStopFileAtBattle(int n) {
    hook_ = [this, n](int battle) {
      if (battle == n) std::filesystem::remove(ctx_.settings.deletefile);
    };
  }

  // Gives the end alone; a test that needs the failure calls evolutionRun itself.
  RunEnd run() {
    return evolutionRun(ctx_, console_, random_,
                        *runBattlesFor(ctx_, shell_, nullptr, {}))
        .end;
  }

  bool exists(const std::string& path) { return std::filesystem::exists(path); }

  TempDir dir_;
  Context ctx_;
  FakeConsole console_{25, 80};
  RecordingShell shell_;
  MersenneRandom random_{7};
  // The scores of the coming battles in order, nullopt for one that cannot be scored.
  std::deque<std::optional<std::pair<float, float>>> scores_;
  std::function<void(int)> hook_;
  int battles_ = 0;
};

TEST_F(EvolutionRunTest, FillsAnEmptySoupAndReportsEveryFightOnItsOwnLine) {
  // The file goes during battle 12, which is finished; the look before the next start then ends
  // the run, hence 12 reports and no battle 13.
  deleteStopFileAtBattle(12);
  EXPECT_EQ(run(), RunEnd::kStopFileGone);
  EXPECT_EQ(battles_, 12);

  const std::vector<Report> reports = reportsOf(console_.transcript());
  ASSERT_EQ(reports.size(), 12u);
  EXPECT_EQ(console_.transcript().substr(0, 1), "\n");
  for (const Report& r : reports) {
    EXPECT_EQ(r.firstScore, 112);
    EXPECT_EQ(r.secondScore, 80);
    // 112 beats 80 in each fight, so the cell named first wins.
    EXPECT_EQ(r.winner, r.first);
    EXPECT_EQ(r.loser, r.second);
    EXPECT_TRUE(exists(soupFilePath(ctx_, r.first + ".red")));
    EXPECT_TRUE(exists(soupFilePath(ctx_, r.second + ".red")));
  }
  EXPECT_FALSE(exists(ctx_.scoreFile));
  EXPECT_FALSE(exists(ctx_.settings.deletefile));
}

TEST_F(EvolutionRunTest, CreatesTheStopFileWithItsOneLine) {
  std::string stopText;
  hook_ = [&](int) {
    // Read while the battle is on, since the run deletes the file when it ends.
    stopText = slurp(ctx_.settings.deletefile);
    std::filesystem::remove(ctx_.settings.deletefile);
  };
  run();
  EXPECT_EQ(stopText, "Delete this file to stop Quillora\r\n");
}

TEST_F(EvolutionRunTest, TheHigherScoreWinsAndATieGoesToTheFirstCell) {
  const struct {
    float first, second;
    // 0 to 0 is a tie like 70 to 70 and not a battle without a score, so the first cell wins it
    // too.
    bool firstWins;
  } cases[] = {{112, 80, true}, {50, 80, false}, {70, 70, true}, {0, 0, true}};
  for (const auto& c : cases) {
    scores_.push_back(std::make_pair(c.first, c.second));
  }
  deleteStopFileAtBattle(4);
  run();
  const std::vector<Report> reports = reportsOf(console_.transcript());
  ASSERT_EQ(reports.size(), 4u);
  // With one battle at a time the reports come in the order of the cases.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(reports[i].winner,
              cases[i].firstWins ? reports[i].first : reports[i].second)
        << i;
    EXPECT_EQ(reports[i].loser,
              cases[i].firstWins ? reports[i].second : reports[i].first)
        << i;
  }
}

TEST_F(EvolutionRunTest, OnlyTheLosersCellReceivesTheChild) {
  deleteStopFileAtBattle(1);
  // The soup as the battle finds it, both fighters' new warriors written.
  std::map<std::string, std::string> before;
  // Takes the place of the hook set above, so it has to delete the stop file itself.
  hook_ = [&](int) {
    for (const auto& entry :
         std::filesystem::directory_iterator(ctx_.settings.soupdir)) {
      before[entry.path().filename().string()] = slurp(entry.path().string());
    }
    std::filesystem::remove(ctx_.settings.deletefile);
  };
  run();
  const std::vector<Report> reports = reportsOf(console_.transcript());
  ASSERT_EQ(reports.size(), 1u);
  const std::string winnerFile = reports[0].winner + ".red";
  const std::string loserFile = reports[0].loser + ".red";
  // No win is recorded here, so the winner's file must match byte for byte.
  EXPECT_EQ(slurp(soupFilePath(ctx_, winnerFile)), before[winnerFile]);
  const std::string child = slurp(soupFilePath(ctx_, loserFile));
  EXPECT_NE(child.find(";name " + loserFile + "\r\n"), std::string::npos);
  EXPECT_NE(child.find(" " + winnerFile), std::string::npos)
      << "the child names the winner as its parent:\n"
      << child;
  // The winner was itself a new warrior, put into the empty soup for this fight, so its child is
  // the first generation.
  EXPECT_NE(child.find(";generation 1\r\n"), std::string::npos);
}

TEST_F(EvolutionRunTest, ABattleWithoutScoreHaltsAndRemovesBothFiles) {
  scores_ = {std::make_pair(100.f, 90.f), std::nullopt};
  EXPECT_EQ(run(), RunEnd::kHalted);
  EXPECT_EQ(battles_, 2);
  // The second battle left just its newline, which reportsOf skips.
  EXPECT_EQ(reportsOf(console_.transcript()).size(), 1u);
  // The unscored battle started its line and printed nothing more.
  EXPECT_EQ(console_.transcript().back(), '\n');
  EXPECT_FALSE(exists(ctx_.settings.deletefile));
  EXPECT_FALSE(exists(ctx_.scoreFile));
}

TEST_F(EvolutionRunTest, EscHaltsAfterTheBreedingOfItsIteration) {
  // The keys are pushed during a battle because the run throws away those that were waiting when
  // it started. It then reads one key per finished iteration.
  hook_ = [&](int battle) {
    if (battle == 1) console_.pushKey("x");
    if (battle == 1) console_.pushKey(std::string(1, kEsc));
  };
  EXPECT_EQ(run(), RunEnd::kHalted);
  // The x is read and dropped after the first fight, the Esc after the
  // second.
  EXPECT_EQ(battles_, 2);
  // The key is read after the child is bred, so the second fight is reported in full.
  EXPECT_EQ(reportsOf(console_.transcript()).size(), 2u);
  EXPECT_FALSE(exists(ctx_.settings.deletefile));
  EXPECT_FALSE(exists(ctx_.scoreFile));
}

TEST_F(EvolutionRunTest, KeysTypedBeforeTheRunAreDiscarded) {
  // If this Esc were kept, the run would halt after battle 1 instead of reaching battle 3.
  console_.pushKey(std::string(1, kEsc));
  deleteStopFileAtBattle(3);
  EXPECT_EQ(run(), RunEnd::kStopFileGone);
  EXPECT_EQ(battles_, 3);
}

TEST_F(EvolutionRunTest, AnInterruptHaltsTheRunAtTheNextKeyCheck) {
  hook_ = [&](int battle) {
    // The interrupt comes in the middle of battle 3, yet that iteration is finished before the
    // count is looked at, hence three reports.
    if (battle == 3) simulateInterrupt();
  };
  EXPECT_EQ(run(), RunEnd::kHalted);
  EXPECT_EQ(battles_, 3);
  EXPECT_EQ(reportsOf(console_.transcript()).size(), 3u);
  EXPECT_FALSE(exists(ctx_.settings.deletefile));
  EXPECT_FALSE(exists(ctx_.scoreFile));
  EXPECT_EQ(interruptCount(), 1);  // left for the caller to act on
}

TEST_F(EvolutionRunTest, AHaltThatCannotDeleteTheStopFileAsksToQuit) {
  scores_ = {std::nullopt};
  // Something by the stop file's name that no deletion of a file removes.
  hook_ = [this](int battle) {
    if (battle != 1) return;
    std::filesystem::remove(ctx_.settings.deletefile);
    // An empty directory could still be removed like a file; the file put inside prevents that.
    std::filesystem::create_directory(ctx_.settings.deletefile);
    spit(ctx_.settings.deletefile + "/kept", "");
  };
  EXPECT_EQ(run(), RunEnd::kCleanUpFailed);
  // The score file must go even when the stop file cannot.
  EXPECT_FALSE(exists(ctx_.scoreFile));
}

TEST_F(EvolutionRunTest, AHaltAfterTheStopFileWasDeletedEndsCleanly) {
  // As when it is deleted while new warriors are tested.
  scores_ = {std::nullopt};
  // Both reasons to end fall in one battle. The missing score halts the run before the stop file
  // is looked at again, and a stop file already gone does not count as a failed clean-up.
  deleteStopFileAtBattle(1);
  EXPECT_EQ(run(), RunEnd::kHalted);
  EXPECT_FALSE(exists(ctx_.scoreFile));
}

TEST_F(EvolutionRunTest, ABattleThatLeftNoScoreFileStillHaltsCleanly) {
  hook_ = [&](int battle) {
    // battle() has just written valid scores here; the run finds no file and treats that as a
    // battle without a score.
    if (battle == 2) std::filesystem::remove(ctx_.scoreFile);
  };
  EXPECT_EQ(run(), RunEnd::kHalted);
  EXPECT_EQ(battles_, 2);
  EXPECT_FALSE(exists(ctx_.settings.deletefile));
}

TEST_F(EvolutionRunTest, ABattleWithoutScoreInOneRunDoesNotStopTheNext) {
  scores_ = {std::nullopt};
  EXPECT_EQ(run(), RunEnd::kHalted);
  EXPECT_EQ(battles_, 1);
  // battles_ goes on from 1, so battle 4 is the third of the second run. The queue is empty by
  // now, and these battles get the default scores.
  deleteStopFileAtBattle(4);
  EXPECT_EQ(run(), RunEnd::kStopFileGone);
  EXPECT_EQ(battles_, 4);
}

TEST_F(EvolutionRunTest, WinsAreRecordedOnlyWithAttraction) {
  for (const float attraction : {0.0f, 1.0f}) {
    // Both passes start from an empty soup, so that no warrior is carried from one attraction to
    // the other.
    std::filesystem::remove_all(ctx_.settings.soupdir);
    std::filesystem::create_directory(ctx_.settings.soupdir);
    FakeConsole console(25, 80);
    ctx_.settings.attraction = attraction;
    // The hook compares this count with 20, so it must start again for each pass.
    battles_ = 0;
    deleteStopFileAtBattle(20);
    evolutionRun(ctx_, console, random_,
                 *runBattlesFor(ctx_, shell_, nullptr, {}));
    int winsLines = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(ctx_.settings.soupdir)) {
      const std::string text = slurp(entry.path().string());
      if (text.find(";wins ") != std::string::npos) ++winsLines;
      // The two lines are recorded together or not at all.
      EXPECT_EQ(text.find(";score ") != std::string::npos,
                text.find(";wins ") != std::string::npos);
    }
    if (attraction != 0) {
      // No exact number can be asked for: a winner that later loses is replaced by a child, and
      // its record goes with it.
      EXPECT_GT(winsLines, 0);
    } else {
      EXPECT_EQ(winsLines, 0);
    }
  }
}

// A child that cannot be written ends the run with the error of the breeding
// step, before its breeding piece, with the loser's file as it was.
TEST_F(EvolutionRunTest, AChildThatCannotBeWrittenStopsTheRunBeforeItsPiece) {
  // The two modes report the same failed write by different error types, checked below. Clearing
  // the soup also removes the directory that the pass before left in the child's way.
  for (const int crossmode : {0, 2}) {
    SCOPED_TRACE(crossmode);
    std::filesystem::remove_all(ctx_.settings.soupdir);
    std::filesystem::create_directory(ctx_.settings.soupdir);
    ctx_.settings.crossmode = static_cast<float>(crossmode);
    FakeConsole console(25, 80);
    MersenneRandom random(3);
    // A full soup first, so that the failing run breeds at its first battle.
    battles_ = 0;
    deleteStopFileAtBattle(100);
    ASSERT_EQ(evolutionRun(ctx_, console, random,
                           *runBattlesFor(ctx_, shell_, nullptr, {}))
                  .end,
              RunEnd::kStopFileGone);
    // The hook acts at battle 1, so the count of the 100 battles that filled the soup has to go.
    battles_ = 0;
    FakeConsole failing(25, 80);
    std::map<std::string, std::string> before;
    hook_ = [&](int battle) {
      if (battle != 1) return;
      for (const auto& entry :
           std::filesystem::directory_iterator(ctx_.settings.soupdir)) {
        before[entry.path().string()] = slurp(entry.path().string());
      }
      // A directory in the place of the child's working file makes the write fail. It is made
      // after the copy above, so that before holds nothing but the soup's files.
      std::filesystem::create_directory(ctx_.settings.soupdir + "/child.tmp");
    };
    bool fileError = false;
    bool generalError = false;
    try {
      evolutionRun(ctx_, failing, random,
                   *runBattlesFor(ctx_, shell_, nullptr, {}));
    } catch (const FileError&) {
      fileError = true;
    } catch (const GeneralError&) {
      generalError = true;
    }
    // Mode 0 must end in a FileError and mode 2 in a GeneralError; with neither, one of the two
    // checks fails.
    EXPECT_EQ(fileError, crossmode == 0);
    EXPECT_EQ(generalError, crossmode != 0);
    EXPECT_EQ(battles_, 1);
    const std::string& transcript = failing.transcript();
    // "Gen:" belongs to the breeding piece and "-->" to the outcome before it, so the line must
    // stop between the two.
    EXPECT_EQ(transcript.find("Gen:"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("-->"), std::string::npos) << transcript;
    for (const auto& [path, text] : before) {
      // The copy was taken during the battle, so this covers the loser's file, which the failed
      // child must not have touched.
      EXPECT_EQ(slurp(path), text) << path;
    }
  }
}

TEST_F(EvolutionRunTest,
       WithTheSoupShownTheStatusLineTheFilledCellsAndTheLosersCellAreDrawn) {
  ctx_.settings.displaysoup = 1;
  ctx_.settings.xsize = 60;
  // Needed again because the display cache is created here once displaysoup is on, and the status
  // line's place is worked out anew.
  computeDerivedValues(ctx_);
  ASSERT_EQ(ctx_.statusRow, 6);
  ASSERT_EQ(ctx_.statusColumn, 6);
  // Old text on the status row, which the run must blank before it reports; any remnant would
  // break the match below.
  console_.moveTo(6, 1);
  console_.print("(E) evolve  (Q) quit");
  deleteStopFileAtBattle(1);
  run();

  const std::string status = console_.rowText(6);
  // The five spaces are the columns before statusColumn 6.
  static const std::regex kStatus(
      R"( {5}\d\d_\d\d vs \d\d_\d\d: 112  80  (\d\d_\d\d)-->(\d\d_\d\d)( C|  )(S| ) Gen: 1)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(status, m, kStatus)) << "[" << status << "]";
  // The pair goes to readWarriorHeader in the opposite order to charAt and colourAt, though both
  // mean the same cell. The pair counts from 0 and the console from 1, hence the + 1.
  const TagPair loser = parseCellTag(ctx_, m[2].str());
  const WarriorHeader child =
      readWarriorHeader(ctx_, loser.second, loser.first);
  // What is expected comes from the child's file, so screen and soup must agree.
  EXPECT_EQ(console_.charAt(loser.first + 1, loser.second + 1),
            cellGlyph(child.length));
  EXPECT_EQ(
      console_.colourAt(loser.first + 1, loser.second + 1),
      cellColour(ctx_.settings, child.length, parseCellTag(ctx_, child.origin),
                 parseCellTag(ctx_, child.species)));
  // The winner was put into the empty soup for this battle, and drawn then.
  const TagPair winner = parseCellTag(ctx_, m[1].str());
  const WarriorHeader filled =
      readWarriorHeader(ctx_, winner.second, winner.first);
  EXPECT_EQ(console_.charAt(winner.first + 1, winner.second + 1),
            cellGlyph(filled.length));
  EXPECT_EQ(console_.colourAt(winner.first + 1, winner.second + 1),
            cellColour(ctx_.settings, filled.length,
                       parseCellTag(ctx_, filled.origin),
                       parseCellTag(ctx_, filled.species)));
  EXPECT_EQ(console_.transcript().find('\n'), std::string::npos)
      << "no line ends with the soup shown";
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

// FNV-1a, 64 bits: a fingerprint that stays the same on every platform,
// taken of text with every mention of the temporary folder cut out.
void fingerprint(std::uint64_t& hash, std::string text,
                 const std::string& folder) {
  // Searches from the start again after each cut until no mention is left. The folder's name
  // differs from run to run and would change the hash; it must not be empty, or the search would
  // go on matching.
  for (std::size_t at; (at = text.find(folder)) != std::string::npos;) {
    text.erase(at, folder.size());
  }
  for (const char c : text) {
    // The cast matters because char may be signed: a byte above 127 would then be widened with its
    // upper bits set and give another hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  // Ends each text with a mark of its own, so that "ab" then "c" does not hash like "a" then "bc".
  hash ^= 0xff;
  hash *= 1099511628211ull;
}

// One battle at a time must give, byte for byte, the command lines, the
// output and the files that the run loop gave before battles could run side
// by side; the fingerprints were taken from that loop.
TEST_F(EvolutionRunTest, OneBattleAtATimeKeepsEveryLineAndFileAsBefore) {
  // One arranged run, with its seed and the hash it must give.
  struct Case {
    const char* what;
    std::function<void(Settings&)> arrange;
    unsigned seed;
    int stopAt;      // the battle during which the stop file goes
    int unscoredAt;  // the battle that gives no score (0: none)
    std::uint64_t expected;
  };
  // The random draws steer the runs, so one draw more or less, or one changed byte of output,
  // gives another hash. The last case does not reach its stopAt of 1000, since battle 57 ends it.
  const Case cases[] = {
      {"attraction, crossover, double-fixed",
       [](Settings& s) {
         s.attraction = 1;
         s.crossmode = 4;
         s.doublefixed = 1;
       },
       11, 300, 0, 3035242875908135610ull},
      {"tested new warriors",
       [](Settings& s) {
         s.testnew = 1;
         s.crossmode = 2;
       },
       5, 200, 0, 15324527395538444810ull},
      {"the soup shown",
       [](Settings& s) {
         s.displaysoup = 1;
         s.xsize = 6;
         s.attraction = 1;
       },
       9, 120, 0, 7658144931633137745ull},
      {"a battle without a score", [](Settings&) {}, 3, 1000, 57,
       4414059111505080675ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hash takes in whatever lies in the folder, so nothing of the case before may remain.
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.file("soup"));
    // A context of its own keeps the settings that one case arranges out of the next.
    Context ctx;
    ctx.settings = ctx_.settings;
    c.arrange(ctx.settings);
    computeDerivedValues(ctx);
    FakeConsole console(25, 80);
    MersenneRandom random(c.seed);
    int battles = 0;
    RecordingShell shell([&](const std::string& line) {
      ++battles;
      const std::string scoreFile = scoreFileOf(line);
      if (battles == c.unscoredAt) {
        spit(scoreFile, "pMARS: no warriors\n");
      } else {
        // Scores that vary yet repeat: battle 1 gives 37 to 53 and the second cell wins, battle 5
        // gives 185 to 15 and the first wins.
        spit(scoreFile, scoreText(static_cast<float>(battles * 37 % 250),
                                  static_cast<float>(battles * 53 % 250)));
      }
      if (battles == c.stopAt) std::filesystem::remove(ctx.settings.deletefile);
    });
    const RunEnd end = evolutionRun(ctx, console, random,
                                    *runBattlesFor(ctx, shell, nullptr, {}))
                           .end;
    // The hash covers, in this order, the run's end, the commands, the transcript and the files.
    std::uint64_t hash = 14695981039346656037ull;
    fingerprint(hash, std::to_string(static_cast<int>(end)), dir_.path());
    for (const std::string& line : shell.commands()) {
      fingerprint(hash, line, dir_.path());
    }
    fingerprint(hash, console.transcript(), dir_.path());
    // A directory is listed in no fixed order; the map sorts the names, so the hash does not
    // depend on it.
    std::map<std::string, std::string> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(dir_.path())) {
      const std::string name =
          std::filesystem::relative(entry.path(), dir_.path()).string();
      // A directory goes in with an empty text, so its name still counts.
      files[name] = entry.is_regular_file() ? slurp(entry.path().string()) : "";
    }
    for (const auto& [name, text] : files) {
      fingerprint(hash, name, dir_.path());
      fingerprint(hash, text, dir_.path());
    }
    EXPECT_EQ(hash, c.expected)
        << battles << " battles, " << files.size() << " files";
  }
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

// A run ended by a battle without a score tells which command failed and
// what the simulator printed, whichever of several battles it was.
TEST_F(EvolutionRunTest, ABattleWithoutScoreTellsItsCommandAndWhatItPrinted) {
  const std::string simulator = dir_.file("broken-pmars");
  // Stands in for the simulator as a real script run by the real shell. It writes to the error
  // stream first and prints no scores.
  spit(simulator,
       "#!/bin/sh\necho 'Error: no such warrior' >&2\necho 'half a line'\n");
  std::filesystem::permissions(simulator, std::filesystem::perms::owner_all);
  ctx_.settings.pmars = simulator;
  // battlecmd is built from the simulator's path, so it has to follow the change.
  computeDerivedValues(ctx_);
  SystemShell shell;
  // With 3 jobs, other battles may still be in flight when one fails; they must be cleared up as
  // well.
  for (const int jobs : {1, 3}) {
    SCOPED_TRACE(jobs);
    RunOptions options;
    options.jobs = jobs;
    const RunOutcome outcome =
        evolutionRun(ctx_, console_, random_,
                     *runBattlesFor(ctx_, shell, nullptr, {}), options);
    EXPECT_EQ(outcome.end, RunEnd::kHalted);
    ASSERT_TRUE(outcome.failure);
    // rfind from position 0 can match at the start alone, so this asks whether the command begins
    // with battlecmd.
    EXPECT_EQ(outcome.failure->commandLine.rfind(ctx_.battlecmd, 0), 0u)
        << outcome.failure->commandLine;
    EXPECT_NE(outcome.failure->commandLine.find(".sco'"), std::string::npos);
    // Standard output comes before the errors although the script writes them the other way round.
    EXPECT_EQ(outcome.failure->output, "half a line\nError: no such warrior\n");
    EXPECT_FALSE(outcome.failure->timedOut);
    // Just the soup folder and the script may be left: the stop file, the score files and other
    // working files beside them must be gone.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "soup" || name == "broken-pmars") << name;
    }
  }
}

}  // namespace
}  // namespace quillora
