/*
 * Checks which opponents' folder the hall ends up measuring against, the note given when it is not
 * the one asked for, and how a score is told as a standing. Each test lays out small sets of
 * warriors in a temporary folder, points a program context at them and calls chooseHallYardstick,
 * then looks at the folder, note, opponents and texts that come back.
 */
#include "hall/hall_yardstick.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Goes with the fixture's maxpmlen of 5, which stands for both maxlen and mindistance, and with
// the default processes and cycles. The notes expected below quote the five settings on one line
// and leave the # line out.
constexpr const char* kDefaultBredFor =
    "# what the set was bred for\n"
    "coresize 80\nmaxlen 5\nprocesses 80\ncycles 800\nmindistance 5\n";

// Every test starts with benchdir own, which holds three warriors. The data folder is only named
// here; a test that needs nanozoo or hills creates it there.
class HallYardstickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx_.settings.maxpmlen = 5;
    ctx_.settings.benchdir = dir_.file("own");
    ctx_.dataDirs = {dir_.file("data")};
    makeSet(dir_.file("own"), {"a.red", "b.red", "c.red"});
  }

  // A folder of warriors named names (and a file the mask leaves out).
  void makeSet(const std::string& dir, const std::vector<std::string>& names) {
    std::filesystem::create_directories(dir);
    for (const std::string& name : names) {
      spit(dir + "/" + name, ";name " + name + "\nmov.i #0, $1\nend 0\n");
    }
    // A set that took this file for an opponent would count one too many, 4 instead of 3 for own.
    spit(dir + "/notes.txt", "not a warrior\n");
  }

  std::string zoo() const { return dir_.file("data/nanozoo"); }

  // Declared before inDir_, whose initializer calls dir_.path(): members are built in order of
  // declaration and destroyed in reverse.
  TempDir dir_;
  // A relative benchdir is looked for in the current folder first, so the
  // tests run in their own: from the repository's, nanozoo/ would be found.
  const ScopedCurrentDirectory inDir_{dir_.path()};
  ProgramContext ctx_;
};

TEST_F(HallYardstickTest, TheBroadSetWhenBredForTheseSettingsElseBenchdir) {
  struct Case {
    const char* name;
    bool zooInstalled;
    const char* bredFor;  // nullptr: no file
    float coresize;
    std::string wantDir;  // relative to the temp folder
    const char* wantNote;
  };
  // A missing bred-for file lets the set through, while one that names only some of the settings
  // does not: coresize 80 alone turns the set down although the run's core is 80.
  const Case cases[] = {
      {"installed and bred for these settings", true, kDefaultBredFor, 80,
       "data/nanozoo", ""},
      {"a set that does not say what it was bred for", true, nullptr, 80,
       "data/nanozoo", ""},
      {"bred for another core", true, kDefaultBredFor, 8000, "own",
       "Hall of fame measures against own (3 warriors), 250 rounds: nanozoo "
       "was bred for coresize 80, maxlen 5, processes 80, cycles 800, "
       "mindistance 5"},
      {"a bred-for file that leaves a setting out", true, "coresize 80\n", 80,
       "own",
       "Hall of fame measures against own (3 warriors), 250 rounds: nanozoo "
       "was bred for coresize 80"},
      {"not installed", false, nullptr, 80, "own",
       "Hall of fame measures against own (3 warriors), 250 rounds: no "
       "nanozoo set found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the set of the case before, or its bred-for file would still be there for the case
    // that has none.
    std::filesystem::remove_all(zoo());
    if (c.zooInstalled) {
      makeSet(zoo(), {"z1.red", "z2.red", "z3.red", "z4.red"});
      if (c.bredFor != nullptr) spit(zoo() + "/bred-for.txt", c.bredFor);
    }
    ctx_.settings.coresize = c.coresize;
    const HallYardstick y = chooseHallYardstick(ctx_, "");
    EXPECT_EQ(y.dir, dir_.file(c.wantDir));
    EXPECT_EQ(y.note, c.wantNote);
    EXPECT_EQ(y.opponents.size(), c.wantDir == "own" ? 3u : 4u);
    // EXPECT_EQ lets the test go on after a wrong count, and front() on an empty vector is
    // undefined.
    if (!y.opponents.empty()) {
      EXPECT_EQ(y.opponents.front(),
                y.dir + "/" + (c.wantDir == "own" ? "a" : "z1") + ".red");
    }
  }
}

TEST_F(HallYardstickTest, AChosenSetIsTakenAsItIsAndFoundLikeBenchdir) {
  makeSet(dir_.file("mine"), {"m1.red", "m2.red"});
  // mine has no bred-for file yet, so it is taken without a note.
  HallYardstick y = chooseHallYardstick(ctx_, dir_.file("mine"));
  EXPECT_EQ(y.dir, dir_.file("mine"));
  EXPECT_EQ(y.note, "");
  EXPECT_EQ(y.against(), "mine (2 warriors), 250 rounds");

  // A relative name missing from the working folder is looked for among
  // the data folders, as benchdir is.
  makeSet(dir_.file("data/hills"), {"h.red"});
  y = chooseHallYardstick(ctx_, "hills");
  EXPECT_EQ(y.dir, dir_.file("data/hills"));
  EXPECT_EQ(y.opponents.size(), 1u);

  // A chosen set bred for other settings gives way to benchdir too.
  spit(dir_.file("mine/bred-for.txt"), kDefaultBredFor);
  // Now 8000 against the file's 800; one differing setting is enough to turn the set down.
  ctx_.settings.cycles = 8000;
  y = chooseHallYardstick(ctx_, dir_.file("mine"));
  EXPECT_EQ(y.dir, dir_.file("own"));
  EXPECT_EQ(y.note,
            "Hall of fame measures against own (3 warriors), 250 rounds: mine "
            "was bred for coresize 80, maxlen 5, processes 80, cycles 800, "
            "mindistance 5");
}

TEST_F(HallYardstickTest, BenchdirKeepsItsMaskInTheNameOfTheSet) {
  // Matches a.red and b.red but not c.red, hence 2 warriors. The mask shows in the name here,
  // unlike in the tests that leave benchmask alone.
  ctx_.settings.benchmask = "[ab].red";
  ctx_.settings.benchrounds = 100;
  const HallYardstick y = chooseHallYardstick(ctx_, "");
  EXPECT_EQ(y.against(), "own/[ab].red (2 warriors), 100 rounds");
}

TEST_F(HallYardstickTest, StandingCountsTheMembersBelowTheScore) {
  makeSet(zoo(), {"z1.red", "z2.red", "z3.red", "z4.red"});
  const std::string scores =
      "# each member against the whole set\nrounds 250\n"
      "z1.red 120.5\nz2.red 99\nz3.red 180\nz4.red 150.2\n";
  struct Case {
    const char* name;
    std::string scoresText;
    float benchfixed;
    float score;
    const char* want;
  };
  // In ascending order the scores are 99, 120.5, 150.2 and 180. A score of 150.2 has two below it,
  // its equal not counted, and 181.5 is 1.5 above 180. Four score lines do not suffice when one is
  // for z9.red and z4.red goes without: the standing is then empty.
  const Case cases[] = {
      {"between members", scores, 1, 150.2f, "better than 2 of 4 set members"},
      {"above all", scores, 1, 181.5f,
       "better than all 4 set members, 1.5 above the strongest"},
      {"below all", scores, 1, 10, "better than 0 of 4 set members"},
      {"no scores file", "", 1, 150, ""},
      {"other rounds", "rounds 100\nz1.red 1\nz2.red 2\nz3.red 3\nz4.red 4\n",
       1, 150, ""},
      {"a member without a score",
       "rounds 250\nz1.red 1\nz2.red 2\nz3.red 3\nz9.red 4\n", 1, 150, ""},
      {"random positions", scores, 0, 150, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file left by the case before would lend its scores to the case that has none; removing a
    // file that is not there is no error.
    std::filesystem::remove(zoo() + "/scores.txt");
    if (!c.scoresText.empty()) spit(zoo() + "/scores.txt", c.scoresText);
    ctx_.settings.benchfixed = c.benchfixed;
    EXPECT_EQ(chooseHallYardstick(ctx_, "").standing(c.score), c.want);
  }
}

}  // namespace
}  // namespace quillora
