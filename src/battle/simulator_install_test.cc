// The installed simulators, as the program meets them: `pmars` on the PATH
// fights two warriors and writes the three lines the program reads back into
// a redirected file; `pmarsv` shows a battle in a plain terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/text_file.h"
#include "platform/shell.h"
#include "platform/system_shell.h"
#include "testing/temp_dir.h"
#include "testing/test_warriors.h"
#include "testing/tmux_session.h"

namespace quillora {
namespace {

constexpr std::string_view kBattleOptions =
    " -b -s 80 -p 80 -c 800 -r 100 -l 5 -d 5 ";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.next(line)) lines.emplace_back(line);
  return lines;
}

// Runs commandLine through the system shell with its standard output
// redirected into a file, as the program runs its battles, and returns the
// lines of that file.
std::vector<std::string> runRedirected(const TempDir& dir,
                                       const std::string& commandLine) {
  const std::string out = dir.file("battle.sco");
  SystemShell shell;
  EXPECT_TRUE(shell.run(commandLine + " > " + quoteShellArgument(out)));
  return linesOf(slurp(out));
}

// Returns the blank-separated whole numbers of text.
std::vector<long long> wholeNumbersIn(const std::string& text) {
  std::vector<long long> numbers;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    numbers.push_back(intOf(readNumber(text.substr(at, end - at))));
    at = end;
  }
  return numbers;
}

// Returns the number after the first "scores " of line, or -1 without one.
float scoreIn(const std::string& line) {
  const std::size_t at = line.find("scores ");
  if (at == std::string::npos) return -1;
  return readNumber(std::string_view(line).substr(at + 7));
}

TEST(SimulatorInstall, PmarsWritesTheThreeBattleLinesToStandardOutput) {
  TempDir dir;
  spit(dir.file("imp.red"), std::string(kTinyImp));
  spit(dir.file("stone.red"), std::string(kTinyStone));

  const std::vector<std::string> lines =
      runRedirected(dir, "pmars" + std::string(kBattleOptions) +
                             quoteShellArgument(dir.file("imp.red")) + " " +
                             quoteShellArgument(dir.file("stone.red")));

  ASSERT_EQ(lines.size(), 3u) << slurp(dir.file("battle.sco"));
  EXPECT_EQ(lines[0].rfind("Tiny Imp by Tester One scores ", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("Tiny Stone by Tester Two scores ", 0), 0u)
      << lines[1];
  const float first = scoreIn(lines[0]);
  const float second = scoreIn(lines[1]);
  EXPECT_GE(first, 0);
  EXPECT_LE(first, 300);
  EXPECT_GE(second, 0);
  EXPECT_LE(second, 300);

  // "Results: wins losses ties" of the first warrior, over all 100 rounds.
  ASSERT_GE(lines[2].size(), 8u);
  EXPECT_EQ(lines[2].substr(0, 8), "Results:");
  const std::vector<long long> counts = wholeNumbersIn(lines[2].substr(8));
  ASSERT_EQ(counts.size(), 3u) << lines[2];
  EXPECT_EQ(counts[0] + counts[1] + counts[2], 100) << lines[2];
  EXPECT_EQ(first, 3 * counts[0] + counts[2]) << lines[0] << " / " << lines[2];
}

TEST(SimulatorInstall, PmarsReceivesQuotedPathsWithBlanksQuotesAndDollars) {
  TempDir dir;
  const std::string odd = dir.file("it's a $HOME warrior.red");
  const std::string dashed = dir.file("-stone.red");
  spit(odd, std::string(kTinyImp));
  spit(dashed, std::string(kTinyStone));

  const std::vector<std::string> lines = runRedirected(
      dir, "pmars" + std::string(kBattleOptions) + quoteShellArgument(odd) +
               " " + quoteShellArgument(dashed));

  ASSERT_EQ(lines.size(), 3u) << slurp(dir.file("battle.sco"));
  EXPECT_EQ(lines[0].rfind("Tiny Imp by ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Tiny Stone by ", 0), 0u) << lines[1];
}

// pmars copies each argument into a buffer of 80 characters unless its
// build lets it read one as long as a path may be.
TEST(SimulatorInstall, PmarsReadsPathsOfHundredsOfCharacters) {
  TempDir dir;
  const std::string deep = makeDeepFolder(dir.path(), 300);
  spit(deep + "/imp.red", std::string(kTinyImp));
  spit(deep + "/stone.red", std::string(kTinyStone));

  const std::vector<std::string> lines =
      runRedirected(dir, "pmars" + std::string(kBattleOptions) +
                             quoteShellArgument(deep + "/imp.red") + " " +
                             quoteShellArgument(deep + "/stone.red"));

  ASSERT_EQ(lines.size(), 3u) << slurp(dir.file("battle.sco"));
  EXPECT_EQ(lines[0].rfind("Tiny Imp by ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Tiny Stone by ", 0), 0u) << lines[1];
}

TEST(SimulatorInstall, FixedSequenceGivesTheSameBattleEveryTime) {
  TempDir dir;
  spit(dir.file("imp.red"), std::string(kTinyImp));
  spit(dir.file("stone.red"), std::string(kTinyStone));
  const std::string command =
      "pmars -b -f -s 80 -c 800 -p 80 -r 250 -l 5 -d 5 " +
      quoteShellArgument(dir.file("stone.red")) + " " +
      quoteShellArgument(dir.file("imp.red"));

  const std::vector<std::string> once = runRedirected(dir, command);
  const std::vector<std::string> again = runRedirected(dir, command);

  ASSERT_EQ(once.size(), 3u);
  EXPECT_EQ(once, again);
}

TEST(SimulatorInstall, AWarriorThatDoesNotAssembleLeavesNoScore) {
  TempDir dir;
  spit(dir.file("imp.red"), std::string(kTinyImp));
  spit(dir.file("broken.red"),
       ";redcode-94\n;name Broken\n;assert 1\nfrobnicate 1, 2\nend\n");

  const std::vector<std::string> lines = runRedirected(
      dir, "pmars" + std::string(kBattleOptions) +
               quoteShellArgument(dir.file("imp.red")) + " " +
               quoteShellArgument(dir.file("broken.red")) + " 2>/dev/null");

  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("scores "), std::string::npos) << line;
  }
}

TEST(SimulatorInstall, PmarsvIsOnThePath) {
  TempDir dir;
  const std::vector<std::string> lines =
      runRedirected(dir, "command -v pmarsv");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(lines[0].empty());
}

TEST(SimulatorInstall, PmarsvWithoutADisplayShowsTheBattleInTheTerminal) {
  TempDir dir;
  spit(dir.file("imp.red"), std::string(kTinyImp));
  spit(dir.file("stone.red"), std::string(kTinyStone));
  TmuxSession terminal(
      "cd " + quoteShellArgument(dir.path()) +
      " && env -u DISPLAY pmarsv -s 80 -p 80 -c 800 -l 5 -d 5 -v 564 -r 3"
      " imp.red stone.red; echo pmarsv ended; exec sleep 60");
  ASSERT_TRUE(terminal.started());

  // The core map and its status line, then the closing prompt, stay on the
  // screen until a key is pressed.
  ASSERT_TRUE(terminal.waitForText("Press any key")) << terminal.lastScreen();
  EXPECT_NE(terminal.lastScreen().find("Tiny Imp [0]"), std::string::npos)
      << terminal.lastScreen();
  EXPECT_NE(terminal.lastScreen().find("Tiny Stone [1]"), std::string::npos)
      << terminal.lastScreen();
  EXPECT_NE(terminal.lastScreen().find("R: 3/3"), std::string::npos)
      << terminal.lastScreen();

  terminal.sendKey("x");
  ASSERT_TRUE(terminal.waitForText("pmarsv ended")) << terminal.lastScreen();
  EXPECT_NE(terminal.lastScreen().find("Tiny Stone by Tester Two scores "),
            std::string::npos)
      << terminal.lastScreen();
}

TEST(SimulatorInstall, PmarsvWithADisplayUsesTheX11Simulator) {
  TempDir dir;
  spit(dir.file("imp.red"), std::string(kTinyImp));
  // No X server listens on this display, so the X11 build says so and ends;
  // the terminal build would have drawn the core instead.
  const std::vector<std::string> lines = runRedirected(
      dir, "{ DISPLAY=:97531 pmarsv -s 80 -p 80 -c 800 -l 5 -d 5 -v 564 " +
               quoteShellArgument(dir.file("imp.red")) + " 2>&1 </dev/null; }");
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_NE(all.find("X server"), std::string::npos) << all;
}

}  // namespace
}  // namespace quillora
