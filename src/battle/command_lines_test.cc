/*
 * Checks the text of each command line piece by piece, then has the real shell run some of them.
 * The prefix tests compare whole strings, spaces included, because the line builders append paths
 * straight behind a prefix. The last test puts printf in place of the simulator and reads back the
 * arguments that arrived, so it covers quoting and redirection together. Most tests start from
 * validatedDefaults(), change single settings and build again.
 */
#include "battle/command_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "base/text_file.h"
#include "settings/settings_validation.h"
#include "testing/fake_console.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// The settings after validation, where maxpmlen 0 has become maxlen.
Settings validatedDefaults() {
  // Imitates only this one effect of validation; the test of a zero maxpmlen below goes through
  // validateSettings itself.
  Settings s;
  s.maxpmlen = s.maxlen;
  return s;
}

// The trailing space is part of the contract, since the first warrior is appended without a
// separator. Here -f comes after the numbers, while the bench prefix has it before them.
TEST(CommandLinesTest, BattlePrefix) {
  Settings s = validatedDefaults();
  EXPECT_EQ(buildBattleCommand(s),
            "pmars -b -s 80 -p 80 -c 800 -r 100 -l 5 -d 5 ");
  s.doublefixed = 1;
  EXPECT_EQ(buildBattleCommand(s),
            "pmars -b -s 80 -p 80 -c 800 -r 100 -l 5 -d 5 -f ");

  s.pmars = "/opt/core war/pmars -e";  // a program setting goes in unchanged
  s.coresize = 8000;
  s.processes = 8000;
  s.cycles = 80000;
  s.rounds = 30;
  // maxpmlen and maxlen differ from here on, so "-l 100 -d 100" shows which of the two was used.
  s.maxpmlen = 100;
  s.maxlen = 20;
  s.doublefixed = 0;
  EXPECT_EQ(buildBattleCommand(s),
            "/opt/core war/pmars -e -b -s 8000 -p 8000 -c 80000 -r 30 -l 100 "
            "-d 100 ");
}

TEST(CommandLinesTest, ViewPrefix) {
  Settings s = validatedDefaults();
  EXPECT_EQ(buildViewCommand(s), "pmarsv -s 80 -p 80 -c 800 -l 5 -d 5 -v 564 ");
  // The spaces around vparms stay even when it is empty, which leaves two at the end of the line.
  s.vparms = "";
  EXPECT_EQ(buildViewCommand(s), "pmarsv -s 80 -p 80 -c 800 -l 5 -d 5  ");

  // maxlen, not maxpmlen; no rounds, -b or -f whatever the settings say.
  s.maxpmlen = 9;
  s.maxlen = 3;
  s.doublefixed = 1;
  s.pmarsv = "pmarsv -k";
  // A space at the end of vparms is kept too, and the separator follows it: again two spaces.
  s.vparms = "-r 5 -v 974 ";
  EXPECT_EQ(buildViewCommand(s),
            "pmarsv -k -s 80 -p 80 -c 800 -l 3 -d 3 -r 5 -v 974  ");
}

TEST(CommandLinesTest, BenchPrefix) {
  Settings s = validatedDefaults();
  EXPECT_EQ(buildBenchCommand(s, "soup/03_05.red"),
            "pmars -b -f -s  80 -c  800 -p  80 -r  250 -l  5 -d  5 "
            "'soup/03_05.red' ");
  // With benchfixed 0 the -f goes away. The rounds come from benchrounds, not rounds, and the
  // doubled spaces are expected, as each number text brings a space of its own.
  s.benchfixed = 0;
  s.maxpmlen = 12;
  s.benchrounds = 1;
  // A single quote cannot stand inside single quotes: the argument is closed, an escaped quote is
  // added and the argument is opened again, so it's.red becomes 'it'\''s.red'.
  EXPECT_EQ(
      buildBenchCommand(s, "it's.red"),
      "pmars -b -s  80 -c  800 -p  80 -r  1 -l  12 -d  12 'it'\\''s.red' ");
}

TEST(CommandLinesTest, AMaxpmlenOfZeroReachesThePrefixesAsMaxlen) {
  Settings s;
  s.maxpmlen = 0;
  s.maxlen = 7;
  FakeConsole console;
  ASSERT_TRUE(validateSettings(s, console));
  EXPECT_EQ(buildBattleCommand(s),
            "pmars -b -s 80 -p 80 -c 800 -r 100 -l 7 -d 7 ");
  EXPECT_EQ(buildBenchCommand(s, "w.red"),
            "pmars -b -f -s  80 -c  800 -p  80 -r  250 -l  7 -d  7 'w.red' ");
}

TEST(CommandLinesTest, CompleteLines) {
  const std::string battlecmd = "pmars -b -s 80 -p 80 -c 800 -r 100 -l 5 -d 5 ";
  const std::string viewcmd = "pmarsv -s 80 -p 80 -c 800 -l 5 -d 5 -v 564 ";
  const std::string benchcmd =
      "pmars -b -f -s  80 -c  800 -p  80 -r  250 "
      "-l  5 -d  5 'soup/03_05.red' ";
  // A plain name is quoted as well; the second one has a space, a quote and a dollar sign, which
  // the shell would otherwise act on.
  const std::string a = "soup/03_05.red";
  const std::string b = "my soup/it's $x.red";
  const std::string bQuoted = "'my soup/it'\\''s $x.red'";
  struct Case {
    std::string line;
    std::string expected;
  };
  const Case cases[] = {
      {battleCommandLine(battlecmd, a, b, "qltemp.sco"),
       battlecmd + "'soup/03_05.red' " + bQuoted + " > 'qltemp.sco'"},
      {battleCommandLine(battlecmd, b, a, "/tmp/q l.sco"),
       battlecmd + bQuoted + " 'soup/03_05.red' > '/tmp/q l.sco'"},
      {visualRunCommandLine(viewcmd, b), viewcmd + bQuoted},
      {visualBattleCommandLine(viewcmd, a, b),
       viewcmd + "'soup/03_05.red' " + bQuoted},
      {listingCommandLine("less -N", b), "less -N " + bQuoted},
      {externalBenchmarkCommandLine("./bench.sh -q", a),
       "./bench.sh -q 'soup/03_05.red'"},
      {directoryListingCommandLine("nanotest", "*.red", "qltemp.dir"),
       "ls -1 nanotest/*.red > 'qltemp.dir'"},
      {benchBattleCommandLine(benchcmd, "nanotest/it's.red", "qltemp.out"),
       benchcmd + "'nanotest/it'\\''s.red' >> 'qltemp.out'"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

// What /bin/sh hands the program of a command line: one argument per line.
std::vector<std::string> argumentsSeen(const std::string& outputFile) {
  std::string text;
  // A failed read is reported with EXPECT, as ASSERT can only be used in functions that return
  // void.
  EXPECT_TRUE(readTextFile(outputFile, text)) << outputFile;
  std::vector<std::string> args;
  LineCursor lines(text);
  std::string_view line;
  while (lines.next(line)) args.emplace_back(line);
  return args;
}

TEST(CommandLinesTest, TheShellPassesEveryPathOnUnchanged) {
  TempDir dir;
  // Holds characters with a meaning to the shell. The warriors under this name need not exist,
  // since printf only prints their paths.
  const std::string base = dir.path() + "/soup $HOME 'q' \"d\" `x` \\ ;*";
  const std::string first = base + "/01_02.red";
  const std::string second = base + "/it's a $(x).red";
  // printf repeats its format until its arguments run out, so each argument lands on its own line.
  const std::string echo = "printf '%s\\n'";

  Settings s = validatedDefaults();
  s.pmars = echo;
  // The score file has the same awkward name, which tests the redirection target as well as the
  // arguments.
  const std::string scoreFile = base + ".sco";
  ASSERT_EQ(std::system(battleCommandLine(buildBattleCommand(s), first, second,
                                          scoreFile)
                            .c_str()),
            0);
  EXPECT_EQ(
      argumentsSeen(scoreFile),
      (std::vector<std::string>{"-b", "-s", "80", "-p", "80", "-c", "800", "-r",
                                "100", "-l", "5", "-d", "5", first, second}));

  const std::string out = dir.path() + "/o ut$";
  s.benchfixed = 0;
  const std::string benchcmd = buildBenchCommand(s, first);
  // Both runs append to one file. With ">" the second would wipe out the first, and only 15 of the
  // 30 expected lines would be left. The doubled spaces of the prefix vanish when the shell splits
  // the line into words.
  ASSERT_EQ(std::system(benchBattleCommandLine(benchcmd, second, out).c_str()),
            0);
  ASSERT_EQ(std::system(benchBattleCommandLine(benchcmd, first, out).c_str()),
            0);
  const std::vector<std::string> options = {"-b", "-s", "80", "-c",  "800",
                                            "-p", "80", "-r", "250", "-l",
                                            "5",  "-d", "5"};
  std::vector<std::string> twoBattles = options;
  twoBattles.push_back(first);
  twoBattles.push_back(second);
  twoBattles.insert(twoBattles.end(), options.begin(), options.end());
  twoBattles.push_back(first);
  twoBattles.push_back(first);
  EXPECT_EQ(argumentsSeen(out), twoBattles);

  const std::string viewOut = dir.path() + "/view";
  s.pmarsv = echo;
  s.vparms = "-v 564";
  // View lines carry no redirection of their own, so the test adds one. The unquoted vparms must
  // arrive as two arguments, "-v" and "564".
  ASSERT_EQ(
      std::system((visualBattleCommandLine(buildViewCommand(s), first, second) +
                   " > " + viewOut)
                      .c_str()),
      0);
  EXPECT_EQ(
      argumentsSeen(viewOut),
      (std::vector<std::string>{"-s", "80", "-p", "80", "-c", "800", "-l", "5",
                                "-d", "5", "-v", "564", first, second}));
  ASSERT_EQ(
      std::system((listingCommandLine(echo, second) + " > " + viewOut).c_str()),
      0);
  EXPECT_EQ(argumentsSeen(viewOut), std::vector<std::string>{second});
}

}  // namespace
}  // namespace quillora
