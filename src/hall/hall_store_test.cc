/*
 * Checks the hall against real files in a temporary folder: what an entered warrior looks like on
 * disk, which warriors stay, and which files are left alone. Each candidate is built from a number
 * that goes into its program, so the same number means the same program and key. The fixture
 * prepares the folder first; the tests then enter candidates and compare the store's entries, and
 * often the raw folder, with what is expected. One test shares the folder between forked
 * processes, and the last works on text alone.
 */
#include "hall/hall_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "hall/warrior_identity.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// A warrior as the soup writes it, whose program is "mov.i $0, $1000+n".
std::string warrior(int n) {
  return ";redcode\r\n;name 03_05.red\r\n;author anonymous\r\n"
         ";strategy Evolved by Quillora 1.1a\r\n;origin 01_02.red\r\n"
         ";parent random\r\n;generation 7\r\n;assert 1\r\nmov.i  $    0 , $ " +
         std::to_string(1000 + n) + "\r\nend 0\r\n;species 01_02.red\r\n";
}

// The key has to be worked out first, because the hall's name is made from it and the text must
// bear that name before it is entered. The score takes no part in the key: candidate(1, 0) and
// candidate(1, 186.4f) share theirs.
HallCandidate candidate(int n, float score) {
  const std::string text = warrior(n);
  HallCandidate c;
  c.key = programKey(warriorProgram(text));
  c.text = renamedWarrior(text, hallName(c.key), "anonymous");
  c.score = score;
  c.against = "nanotest/*.red, 250 rounds";
  c.fights = 100 + n;
  c.found = "2026-12-24T09:41:07";
  c.cell = "03_05";
  c.generation = 7;
  c.origin = "01_02.red";
  return c;
}

// Keeps the order of entries(), so that comparing the result checks the ranking as well as the
// scores.
std::vector<float> scoresOf(const HallStore& store) {
  std::vector<float> scores;
  for (const HallEntry& e : store.entries()) scores.push_back(e.score);
  return scores;
}

// Sorted because a directory iterator gives its files in no set order. Dot files are included, and
// ".lock" sorts before names that begin with a digit.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    names.push_back(f.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class HallStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store_.prepare()); }

  // Must stand before store_: members are initialized in the order of their declaration, and the
  // store's path is taken from dir_.
  TempDir dir_;
  HallStore store_{dir_.file("hall"), 3};
};

TEST_F(HallStoreTest, AnEnteredWarriorReadsBackWithItsHallLineAndOwnName) {
  ASSERT_EQ(store_.enter(candidate(1, 186.4f)), HallStore::Outcome::kEntered);
  const std::vector<HallEntry> entries = store_.entries();
  ASSERT_EQ(entries.size(), 1u);
  const HallEntry& e = entries[0];
  const std::string key = candidate(1, 0).key;
  // The digits are the score's distance from 300 in tenths: 300 - 186.4 = 113.6 gives 1136. A
  // higher score thus gives a smaller number and an earlier name.
  EXPECT_EQ(e.fileName, "1136-" + key + ".red");
  EXPECT_EQ(e.key, key);
  EXPECT_EQ(e.name, "Hall " + key);
  EXPECT_FLOAT_EQ(e.score, 186.4f);
  // The mov.i counts and the end line does not.
  EXPECT_EQ(e.length, 1);
  EXPECT_EQ(e.generation, 7);
  EXPECT_EQ(e.fights, 101);
  EXPECT_EQ(e.found, "2026-12-24T09:41:07");
  EXPECT_EQ(e.cell, "03_05");
  EXPECT_EQ(e.origin, "01_02.red");
  EXPECT_EQ(e.against, "nanotest/*.red, 250 rounds");
  // Compares the whole file, so a change to any other line, blank or line end shows up too.
  EXPECT_EQ(slurp(dir_.file("hall/" + e.fileName)),
            ";redcode\r\n;name Hall " + key +
                "\r\n;author anonymous\r\n"
                ";hall score 186.4 fights 101 found 2026-12-24T09:41:07 cell "
                "03_05 generation 7 origin 01_02.red against nanotest/*.red, "
                "250 rounds\r\n;strategy Evolved by Quillora 1.1a\r\n"
                ";origin 01_02.red\r\n;parent random\r\n;generation 7\r\n"
                ";assert 1\r\nmov.i  $    0 , $ 1001\r\nend 0\r\n"
                ";species 01_02.red\r\n");
}

TEST_F(HallStoreTest, KeepsTheStrongestOnceEachBestFirstAcrossRestarts) {
  using Outcome = HallStore::Outcome;
  struct Step {
    int program;
    float score;
    Outcome outcome;
    std::vector<float> after;
  };
  // Program 1 comes back with 200 but keeps its first score of 100, as a known program is not
  // scored again. Program 4 only ties the weakest, 0, and a tie does not get into a full hall.
  // Program 5 pushes out the 0, and program 6 with 120 the 100.
  const Step steps[] = {
      {1, 100, Outcome::kEntered, {100}},
      {2, 150.5f, Outcome::kEntered, {150.5f, 100}},
      {1, 200, Outcome::kKnown, {150.5f, 100}},
      {3, 0, Outcome::kEntered, {150.5f, 100, 0}},
      {4, 0, Outcome::kTooWeak, {150.5f, 100, 0}},
      {5, 300, Outcome::kEntered, {300, 150.5f, 100}},
      {6, 120, Outcome::kEntered, {300, 150.5f, 120}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.program);
    // A new store on the same folder each time, as after a restart.
    const HallStore store(dir_.file("hall"), 3);
    EXPECT_EQ(store.enter(candidate(step.program, step.score)), step.outcome);
    EXPECT_EQ(scoresOf(store), step.after);
  }
  const std::vector<std::string> names = namesIn(dir_.file("hall"));
  ASSERT_EQ(names.size(), 4u) << "three warriors and the lock";
  EXPECT_EQ(names[0], ".lock");
  // The scores left are 300, 150.5 and 120; their distances from 300 are 0, 149.5 and 180, in
  // tenths 0000, 1495 and 1800.
  EXPECT_EQ(names[1].substr(0, 5), "0000-");
  EXPECT_EQ(names[2].substr(0, 5), "1495-");
  EXPECT_EQ(names[3].substr(0, 5), "1800-");
}

TEST_F(HallStoreTest, ForeignFilesAndLinksAreNeitherReadNorFollowed) {
  ASSERT_EQ(store_.enter(candidate(1, 50)), HallStore::Outcome::kEntered);
  spit(dir_.file("hall/notes.txt"), "mine");
  // Has an entry's name but no ";hall " line, so it gives no entry. It is a regular file of
  // ordinary size, so leftOut() does not report it either.
  spit(dir_.file("hall/0100-0123456789ac.red"), warrior(2));
  spit(dir_.file("outside.red"), ";hall score 290 against x\r\n");
  std::filesystem::create_symlink(dir_.file("outside.red"),
                                  dir_.file("hall/0100-0123456789ab.red"));
  // The braces make a vector holding the one score 50; parentheses would make fifty zeros.
  EXPECT_EQ(scoresOf(store_), std::vector<float>{50});
  // An entry far larger than a warrior is not read either, and neither it
  // nor the link counts towards the size or is removed by a full hall.
  spit(dir_.file("hall/0050-0123456789ad.red"), "");
  std::filesystem::resize_file(dir_.file("hall/0050-0123456789ad.red"),
                               std::uintmax_t{200} << 20);
  EXPECT_EQ(store_.leftOut(),
            (std::vector<std::string>{
                "0050-0123456789ad.red (larger than a warrior can be)",
                "0100-0123456789ab.red (not a regular file)"}));
  // These score 63, 64 and 65. The last one finds 50, 63 and 64 in a hall of three, and the 50
  // goes. If the link or the large file took up a place, one of the three expected scores would be
  // missing.
  for (const int i : {3, 4, 5}) store_.enter(candidate(i, 60 + i));
  EXPECT_EQ(scoresOf(store_), (std::vector<float>{65, 64, 63}));
  EXPECT_TRUE(
      std::filesystem::is_symlink(dir_.file("hall/0100-0123456789ab.red")));
  EXPECT_EQ(std::filesystem::file_size(dir_.file("hall/0050-0123456789ad.red")),
            std::uintmax_t{200} << 20);

  // A link in place of the lock file stops every change.
  TempDir other;
  std::filesystem::create_directory(other.file("hall"));
  std::filesystem::create_symlink(other.file("elsewhere"),
                                  other.file("hall/.lock"));
  const HallStore linked(other.file("hall"), 3);
  EXPECT_EQ(linked.enter(candidate(1, 50)), HallStore::Outcome::kFailed);
  // The link's target did not exist before, so finding it now would mean that the lock had been
  // opened through the link.
  EXPECT_FALSE(std::filesystem::exists(other.file("elsewhere")));
}

TEST_F(HallStoreTest, ProcessesEnteringAtOnceLeaveAWholeHallOfItsSize) {
  const HallStore store(dir_.file("hall"), 5);
  std::vector<pid_t> children;
  for (int p = 0; p < 4; ++p) {
    const pid_t child = ::fork();
    // The child leaves by _exit, so it never goes on into the checks below or the fixture's
    // teardown with its copy of the parent's state.
    if (child == 0) {
      // Over the four children, n * 4 + p gives each score from 0 to 99 once, and p * 100 + n
      // never repeats a program. The best five are therefore 99 down to 95, in whatever order the
      // children run.
      for (int n = 0; n < 25; ++n) {
        store.enter(candidate(p * 100 + n, static_cast<float>(n * 4 + p)));
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status means something only for a child that ended by itself, so WIFEXITED is asked
    // first; a crash ends the child by a signal and fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(scoresOf(store), (std::vector<float>{99, 98, 97, 96, 95}));
  EXPECT_EQ(namesIn(dir_.file("hall")).size(), 6u)
      << "five warriors and the lock, no temporary file";
}

TEST(RenamedWarriorTest, GivesTheHallsNameAndKeepsOrAddsTheAuthor) {
  struct Case {
    std::string text;
    std::string renamed;
  };
  // In turn: a present author stays; a missing name goes in after the first line, and bare line
  // feeds come out as CR LF; with two names only the first is replaced, and the missing author is
  // put before it.
  const Case cases[] = {
      {";redcode\r\n;name 01_01.red\r\n;author me\r\nend 0\r\n",
       ";redcode\r\n;name Hall k\r\n;author me\r\nend 0\r\n"},
      {";redcode\n;author me\nend 0\n",
       ";redcode\r\n;name Hall k\r\n;author me\r\nend 0\r\n"},
      {";redcode\r\n;name a\r\n;name b\r\nend 0\r\n",
       ";redcode\r\n;author anonymous\r\n;name Hall k\r\n;name b\r\nend 0\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(renamedWarrior(c.text, "Hall k", "anonymous"), c.renamed)
        << c.text;
  }
}

}  // namespace
}  // namespace quillora
