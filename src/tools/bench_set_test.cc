// The benchmark set shipped in nanotest/: every file is a small warrior for
// the default core that the real pmars assembles and fights with the default
// benchmark options, and that carries the header lines the report shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/text_file.h"
#include "platform/shell.h"
#include "platform/system_shell.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// The default settings: benchrounds 250, benchfixed yes, coresize 80,
// cycles 800, processes 80, maxlen 5.
constexpr std::string_view kBenchPrefix =
    "pmars -b -f -s 80 -c 800 -p 80 -r 250 -l 5 -d 5 ";
// Must agree with the -r option in kBenchPrefix, since the wins, losses and ties of a fight are
// checked to add up to it.
constexpr int kBenchRounds = 250;
// Must agree with the -l option in kBenchPrefix.
constexpr std::size_t kMaxInstructions = 5;
// The report shows at most this much of an opponent's name.
constexpr std::size_t kNameColumns = 15;

struct BenchWarrior {
  std::string path;
  std::string text;
};

// Takes every entry of the folder and not just "*.red", so that a stray file makes the mask test
// fail instead of going unnoticed.
std::vector<BenchWarrior> benchWarriors() {
  std::vector<BenchWarrior> warriors;
  const std::filesystem::path dir =
      std::filesystem::path(QUILLORA_SOURCE_DIR) / "nanotest";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    warriors.push_back({entry.path().string(), slurp(entry.path().string())});
  }
  // A directory iterator gives no fixed order; sorting makes the warriors run, and fail, in the
  // same order everywhere.
  std::sort(warriors.begin(), warriors.end(),
            [](const BenchWarrior& a, const BenchWarrior& b) {
              return a.path < b.path;
            });
  return warriors;
}

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.next(line)) lines.emplace_back(line);
  return lines;
}

// Returns the text after the first line that begins with prefix, or "" and
// found false when no line does.
std::string headerValue(const std::string& text, std::string_view prefix,
                        bool& found) {
  for (const std::string& line : linesOf(text)) {
    // rfind with position 0 can match at the start of the line and nowhere else, which makes it a
    // test for "begins with".
    if (line.rfind(prefix, 0) == 0) {
      found = true;
      return line.substr(prefix.size());
    }
  }
  found = false;
  return "";
}

// Lower-cases the word so that "END" and "end" are the same to the caller; a blank line gives "".
std::string firstWord(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return "";
  const std::size_t end = line.find_first_of(" \t", start);
  return toLower(line.substr(start, end == std::string_view::npos
                                        ? std::string_view::npos
                                        : end - start));
}

// Counts the instruction lines before the end line: lines that hold
// something besides a comment.
std::size_t instructionCount(const std::string& text, bool& hasEnd) {
  std::size_t count = 0;
  hasEnd = false;
  for (const std::string& line : linesOf(text)) {
    // Without a ";" find returns npos, and substr then keeps the whole line.
    const std::string code = line.substr(0, line.find(';'));
    if (trimSpaces(code).empty()) continue;
    // Any other line with code counts, so a directive such as "org" would count as an instruction
    // too. Lines after the end line are not looked at.
    if (firstWord(code) == "end") {
      hasEnd = true;
      break;
    }
    ++count;
  }
  return count;
}

// The results stay empty unless the output has exactly three lines, so callers assert their size
// before they index them.
struct Battle {
  std::vector<std::string> lines;
  std::vector<long long> results;  // wins, losses, ties of the first warrior
};

// Fights first against second with the benchmark options, its output
// redirected into a file as the benchmark does.
Battle fight(const TempDir& dir, const std::string& first,
             const std::string& second) {
  // Fights in the same folder reuse this file; the ">" below truncates it, so no lines of an
  // earlier fight remain.
  const std::string out = dir.file("bench.out");
  SystemShell shell;
  // Error output goes into the same file, so a warning from the assembler adds a line and shows up
  // as a wrong line count.
  EXPECT_TRUE(shell.run(std::string(kBenchPrefix) + quoteShellArgument(first) +
                        " " + quoteShellArgument(second) + " > " +
                        quoteShellArgument(out) + " 2>&1"));
  Battle battle;
  battle.lines = linesOf(slurp(out));
  // The 8 is the length of "Results:", with the counts after it.
  if (battle.lines.size() == 3 && battle.lines[2].size() >= 8) {
    const std::string counts = battle.lines[2].substr(8);
    std::size_t at = 0;
    // Each turn skips blanks and takes one number. In " 40 10 50" the first starts at 1 and ends
    // at 3; for the last, find gives npos and min replaces it with the size, after which the
    // search for another number ends the loop.
    while ((at = counts.find_first_not_of(' ', at)) != std::string::npos) {
      const std::size_t end = std::min(counts.find(' ', at), counts.size());
      battle.results.push_back(intOf(readNumber(counts.substr(at, end - at))));
      at = end;
    }
  }
  return battle;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(BenchSet, HoldsAtLeastTwelveWarriorsAllMatchingTheDefaultMask) {
  const std::vector<BenchWarrior> warriors = benchWarriors();
  EXPECT_GE(warriors.size(), 12u);
  for (const BenchWarrior& warrior : warriors) {
    EXPECT_TRUE(std::filesystem::is_regular_file(warrior.path)) << warrior.path;
    EXPECT_EQ(std::filesystem::path(warrior.path).extension(), ".red")
        << warrior.path;
  }
}

TEST(BenchSet, EveryWarriorHasRedcodeNameAndAuthorLines) {
  std::set<std::string> names;
  for (const BenchWarrior& warrior : benchWarriors()) {
    SCOPED_TRACE(warrior.path);
    EXPECT_EQ(warrior.text.rfind(";redcode", 0), 0u);
    bool hasName = false;
    const std::string name = headerValue(warrior.text, ";name ", hasName);
    ASSERT_TRUE(hasName);
    EXPECT_FALSE(trimSpaces(name).empty());
    // A longer name would be cut in the report's opponent column.
    EXPECT_LE(name.size(), kNameColumns) << name;
    // insert reports false for a name that is already in the set; two warriors of one name could
    // not be told apart in the report.
    EXPECT_TRUE(names.insert(name).second) << "name used twice: " << name;
    bool hasAuthor = false;
    const std::string author = headerValue(warrior.text, ";author ", hasAuthor);
    EXPECT_TRUE(hasAuthor);
    EXPECT_FALSE(trimSpaces(author).empty());
  }
}

TEST(BenchSet, EveryWarriorFitsTheDefaultLength) {
  for (const BenchWarrior& warrior : benchWarriors()) {
    SCOPED_TRACE(warrior.path);
    bool hasEnd = false;
    const std::size_t count = instructionCount(warrior.text, hasEnd);
    EXPECT_TRUE(hasEnd);
    // An end line alone is not enough: at least one instruction must come before it.
    EXPECT_GE(count, 1u);
    EXPECT_LE(count, kMaxInstructions);
  }
}

TEST(BenchSet, EveryWarriorFightsAnImpWithTheBenchmarkOptions) {
  TempDir dir;
  const std::string probe = dir.file("probe.red");
  // The probe is an imp: with an immediate A operand, mov.i copies the instruction itself into the
  // next cell, where execution goes on. Its name and author lines fix the text expected at the
  // start of the first output line.
  spit(probe,
       ";redcode-94\n;name Probe Imp\n;author Bench Test\n;assert 1\n"
       "mov.i #0, $1\nend\n");
  for (const BenchWarrior& warrior : benchWarriors()) {
    SCOPED_TRACE(warrior.path);
    bool hasName = false;
    const std::string name = headerValue(warrior.text, ";name ", hasName);

    // The benchmarked warrior comes first, the opponent second.
    const Battle battle = fight(dir, probe, warrior.path);

    ASSERT_EQ(battle.lines.size(), 3u) << joined(battle.lines);
    EXPECT_EQ(battle.lines[0].rfind("Probe Imp by Bench Test scores ", 0), 0u)
        << battle.lines[0];
    // The name must come out exactly as the header line has it, directly followed by " by ", where
    // the report cuts the opponent's column.
    EXPECT_EQ(battle.lines[1].rfind(name + " by ", 0), 0u) << battle.lines[1];
    EXPECT_NE(battle.lines[1].find("scores "), std::string::npos)
        << battle.lines[1];
    EXPECT_EQ(battle.lines[2].substr(0, 8), "Results:");
    ASSERT_EQ(battle.results.size(), 3u) << battle.lines[2];
    // Every round ends as a win, a loss or a tie, so the three counts must add up to the number of
    // rounds.
    EXPECT_EQ(battle.results[0] + battle.results[1] + battle.results[2],
              kBenchRounds)
        << battle.lines[2];
  }
}

TEST(BenchSet, NoWarriorDefeatsItselfAgainstAnIdleOpponent) {
  TempDir dir;
  const std::string idle = dir.file("idle.red");
  // The idle warrior jumps to its own cell forever and writes nothing to the core, so a warrior
  // that loses to it must have brought about its own end.
  spit(idle,
       ";redcode-94\n;name Idle\n;author Bench Test\n;assert 1\n"
       "jmp.a $0\nend\n");
  for (const BenchWarrior& warrior : benchWarriors()) {
    SCOPED_TRACE(warrior.path);
    const Battle battle = fight(dir, warrior.path, idle);
    ASSERT_EQ(battle.results.size(), 3u) << joined(battle.lines);
    // Index 1 holds the losses of the first warrior, which here is the one from the set; wins and
    // ties are both fine.
    EXPECT_EQ(battle.results[1], 0) << battle.lines[2];
  }
}

}  // namespace
}  // namespace quillora
