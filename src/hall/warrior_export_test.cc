/*
 * Runs the export on a hall in a temporary folder and hands the result to the pmars program
 * itself. The fixture enters two warriors; its tests export them by rank, compare the written text
 * and the messages, and let pmars assemble, fight and refuse the file. The other tests check the
 * assertion text and the names without a hall. The shell has to find pmars, or the first test
 * fails.
 */
#include "hall/warrior_export.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/text_file.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// A hall file as the hall keeps it: the soup's lines and the hall's own.
HallCandidate candidate(const std::string& key, float score) {
  // The stored ";score 180.5" differs from the score passed in, so the tests can tell that the
  // export uses the entry's. In the same way "1.1a" tells the stored strategy from the default
  // one, and the "\r\n" line ends show whether the export converts them.
  return {";redcode\r\n;name Hall " + key +
              "\r\n;author anonymous\r\n;strategy Evolved by Quillora 1.1a\r\n"
              ";origin 04_08.red\r\n;parents 04_08.red 04_09.red\r\n"
              ";generation 74\r\n;assert 1\r\n"
              "spl.b  #    2 , <   -3\r\nmov.i  $    0 , $    1\r\nend 1\r\n"
              ";species 04_08.red\r\n;wins 12\r\n;score 180.5\r\n",
          key,
          score,
          "nanotest/*.red, 250 rounds",
          6259,
          "2026-12-24T09:50:31",
          "06_09",
          74,
          "04_08.red"};
}

class WarriorExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store_.prepare());
    ASSERT_EQ(store_.enter(candidate("c5c5a332cc1a", 186.4f)),
              HallStore::Outcome::kEntered);
    // The lower score makes this warrior rank 2, behind the one with 186.4.
    ASSERT_EQ(store_.enter(candidate("0b45612dd6ce", 120.5f)),
              HallStore::Outcome::kEntered);
  }

  TempDir dir_;
  // Declared after dir_, because members are built in order of declaration and store_ asks dir_
  // for its path.
  HallStore store_{dir_.file("hall"), 20};
};

Settings authoredBy(const std::string& author) {
  // Only the author is set, so the numbers the export test expects (80, 80, 800, 5) are the
  // defaults of Settings.
  Settings settings;
  settings.authorline = author;
  return settings;
}

TEST_F(WarriorExportTest, TheExportIsACleanWarriorThatPmarsFights) {
  const std::string file = dir_.file("best.red");
  const ExportResult result =
      exportHallWarrior(store_.dir(), 1, authoredBy("Jane Doe"), file);
  ASSERT_TRUE(result.written) << result.message;
  const std::string name = readableName("c5c5a332cc1a");
  EXPECT_EQ(result.message, "Exported " + name + " (score 186.4) to " + file);
  EXPECT_EQ(slurp(file),
            ";redcode-nano\n"
            ";name " +
                name +
                "\n"
                ";author Jane Doe\n"
                ";assert CORESIZE==80 && MAXPROCESSES==80 && MAXCYCLES==800 "
                "&& MAXLENGTH==5 && MINDISTANCE==5\n"
                ";strategy Evolved by Quillora 1.1a\n"
                ";strategy bred at coresize 80, processes 80, cycles 800, "
                "maxlen 5, maxpmlen 5, rounds 100\n"
                ";strategy score 186.4 against nanotest/*.red, 250 "
                "rounds\n"
                "spl.b  #    2 , <   -3\n"
                "mov.i  $    0 , $    1\n"
                "end 1\n");
  // None of the soup's or the hall's bookkeeping is left.
  for (const char* line : {";origin", ";parent", ";generation", ";species",
                           ";wins", ";score", ";hall", "\r"}) {
    // ";score" does not hit the export's own ";strategy score" line, where a blank and not a
    // semicolon stands before the word.
    EXPECT_EQ(slurp(file).find(line), std::string::npos) << line;
  }
  // pmars takes it as it is and fights it against a warrior of its own.
  const std::string imp = dir_.file("imp.red");
  spit(imp, ";redcode-nano\n;name Imp\nmov.i $0, $1\nend\n");
  // The core options repeat the numbers of the ;assert, since pmars refuses the file in another
  // core. The quotes keep paths with blanks whole, and 2>&1 after the redirection sends errors to
  // the same file, which is printed when a check fails.
  const std::string battle = "pmars -b -r 10 -s 80 -p 80 -c 800 -l 5 -d 5 '" +
                             file + "' '" + imp + "' > '" + dir_.file("out") +
                             "' 2>&1";
  EXPECT_EQ(std::system(battle.c_str()), 0) << slurp(dir_.file("out"));
  EXPECT_NE(slurp(dir_.file("out")).find(name + " by Jane Doe scores"),
            std::string::npos)
      << slurp(dir_.file("out"));
  // Without -b pmars lists what it assembled and warns of what it finds
  // amiss: in the core it was bred for, nothing.
  const std::string listed = "pmars -r 1 -s 80 -p 80 -c 800 -l 5 -d 5 '" +
                             file + "' > '" + dir_.file("listed") + "' 2>&1";
  EXPECT_EQ(std::system(listed.c_str()), 0) << slurp(dir_.file("listed"));
  EXPECT_NE(slurp(dir_.file("listed")).find("Program \"" + name + "\""),
            std::string::npos)
      << slurp(dir_.file("listed"));
  // Without its first letter the word matches both "Warning" and "warning".
  EXPECT_EQ(slurp(dir_.file("listed")).find("arning"), std::string::npos)
      << slurp(dir_.file("listed"));
  // pmars's own core of 8000 is not the one it was bred for: refused.
  const std::string elsewhere = "pmars -b '" + file + "' '" + imp + "' > '" +
                                dir_.file("elsewhere") + "' 2>&1";
  EXPECT_NE(std::system(elsewhere.c_str()), 0);
  EXPECT_NE(slurp(dir_.file("elsewhere")).find("Assertion in this line fails"),
            std::string::npos)
      << slurp(dir_.file("elsewhere"));
}

// The assertion follows the settings; a maxpmlen of 0 stands for maxlen.
TEST(CoreAssertionTest, NamesTheCoreOfTheSettings) {
  Settings settings;
  settings.coresize = 8000;
  settings.processes = 8000;
  settings.cycles = 80000;
  settings.maxlen = 100;
  settings.maxpmlen = 0;
  EXPECT_EQ(coreAssertion(settings),
            "CORESIZE==8000 && MAXPROCESSES==8000 && MAXCYCLES==80000 && "
            "MAXLENGTH==100 && MINDISTANCE==100");
}

TEST_F(WarriorExportTest,
       WithoutAFileTheNameOfTheWarriorIsTakenAndAMissingRankIsTold) {
  const std::string name = readableName("0b45612dd6ce");
  HallEntry entry;
  // The key is enough here, as exportFileName reads nothing else of the entry.
  entry.key = "0b45612dd6ce";
  const std::string file = exportFileName(entry);
  ASSERT_EQ(file.find(' '), std::string::npos) << file;
  ASSERT_TRUE(file.ends_with(".red"));
  const std::string here = std::filesystem::current_path().string();
  // With no file name the export writes to the current directory, so the test moves into the
  // temporary folder. It moves back before the checks, because the directory belongs to the whole
  // process and later tests would inherit it.
  std::filesystem::current_path(dir_.path());
  const ExportResult second =
      exportHallWarrior(store_.dir(), 2, authoredBy("me"), "");
  const ExportResult missing =
      exportHallWarrior(store_.dir(), 3, authoredBy("me"), "");
  std::filesystem::current_path(here);
  EXPECT_TRUE(second.written);
  EXPECT_NE(slurp(dir_.file(file)).find(";name " + name + "\n"),
            std::string::npos);
  EXPECT_FALSE(missing.written);
  EXPECT_EQ(missing.message, "The hall in " + store_.dir() +
                                 "/ holds 2 warriors: there is no 3rd.");
}

TEST(ReadableNameTest, IsTheSameForAKeyAndDiffersBetweenKeys) {
  EXPECT_EQ(readableName("c5c5a332cc1a"), readableName("c5c5a332cc1a"));
  // Names can coincide for some pairs of keys, but these two give "Vavaso Givida" and "Bekame
  // Fozevu".
  EXPECT_NE(readableName("c5c5a332cc1a"), readableName("0b45612dd6ce"));
  const std::string name = readableName("c5c5a332cc1a");
  // Two words of three two-letter syllables and a blank make 6 + 1 + 6 = 13, so the second word
  // starts at index 7.
  ASSERT_EQ(name.size(), 13u) << name;
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
  EXPECT_EQ(name[6], ' ') << name;
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[7]))) << name;
}

}  // namespace
}  // namespace quillora
