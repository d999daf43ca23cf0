#include "engine/evolve_step.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <vector>

#include "base/errors.h"
#include "soup/soup_temp_files.h"
#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

constexpr float kYes = 0.1f;  // passes a test of chance 0.5
constexpr float kNo = 0.9f;   // fails it (and keeps a line)

const std::vector<std::string> kWinnerLines = {
    "mov.i  $    0 , $    1", "spl.b  #    3 , <   -2",
    "djn.f  $   -1 , {    4", "add.ab @    7 , }   12",
    "jmp.a  *    2 , >    0"};
const std::vector<std::string> kMateLines = {
    "DAT.X  >   11 , *   22", "SUB.BA }   13 , $   24",
    "SEQ.A  <   15 , @   26", "JMZ.F  {   17 , #   28"};

// A 5 by 5 soup with the winner in 02_02.red and the loser in 02_03.red
// (direction 3 from the winner); a mate may stand in 01_02.red (direction
// 1). Every chance is 0 and crossmode 0 unless a test says otherwise.
class EvolveStepTest : public ::testing::Test {
 protected:
  EvolveStepTest() : ctx_(soupContext(dir_.path())) {
    zeroChances(ctx_.settings);
    ctx_.settings.flipstart = 0.5f;
    winner_ = cellFile(ctx_, 2, 2);
    loser_ = cellFile(ctx_, 3, 2);
    spit(loser_.path, "the loser\r\n");
  }

  void putWinner(std::vector<std::string> lines, int start = 0,
                 std::vector<std::string> trailer = {}) {
    WarriorContent content;
    content.origin = "04_04.red";
    content.parents = "03_03.red";
    content.generation = 6;
    content.lines = std::move(lines);
    content.start = start;
    content.species = "01_05";
    content.trailer = std::move(trailer);
    spit(winner_.path, warriorText(ctx_, winner_.name, content));
  }

  void putMate(int x, int y, std::vector<std::string> lines) {
    WarriorContent content;
    content.lines = std::move(lines);
    const std::string name = cellFileName(ctx_, x, y);
    spit(cellPath(ctx_, x, y), warriorText(ctx_, name, content));
  }

  EvolveResult breed(RandomSource& random) {
    return evolveStep(ctx_, random, disk, winner_.name, winner_.path,
                      loser_.name, loser_.path);
  }

  // The child file read back; fails the test when it is not whole.
  ParsedWarrior child() {
    ParsedWarrior w = parseWarrior(slurp(loser_.path), loser_.name);
    EXPECT_EQ(w.problem, "") << slurp(loser_.path);
    return w;
  }

  static std::vector<std::string> texts(const ParsedWarrior& w) {
    std::vector<std::string> out;
    for (const RedcodeLine& line : w.lines) {
      out.push_back(formatRedcodeLine(line));
    }
    return out;
  }

  // Draws of one line that mutates nothing and is kept without insertion.
  static void unchangedLine(ScriptedRandom& random) {
    for (int i = 0; i < 8; ++i) random.push(kNo);
  }

  TempDir dir_;
  ProgramContext ctx_;
  // The files themselves, read and written at once.
  DiskCells disk{soupFilePath(ctx_, kChildTempName)};
  CellFile winner_;
  CellFile loser_;
};

TEST_F(EvolveStepTest, WithoutChancesTheChildCopiesTheWinner) {
  putWinner({kWinnerLines.begin(), kWinnerLines.begin() + 4}, 2,
            {";wins 3", ";score 160"});
  const std::string winnerText = slurp(winner_.path);
  ScriptedRandom random;
  const EvolveResult result = breed(random);
  EXPECT_EQ(random.draws(), 1u + 4 * 8 + 1);  // source, lines, start
  EXPECT_EQ(slurp(loser_.path),
            ";redcode\r\n"
            ";name 02_03.red\r\n"
            ";author anonymous\r\n"
            ";strategy Evolved by Quillora 1.1a\r\n"
            ";origin 04_04.red\r\n"
            ";parent 02_02.red\r\n"
            ";generation 7\r\n"
            ";assert 1\r\n"
            "mov.i  $    0 , $    1\r\n"
            "spl.b  #    3 , <   -2\r\n"
            "djn.f  $   -1 , {    4\r\n"
            "add.ab @    7 , }   12\r\n"
            "end 2\r\n"
            ";species 01_05\r\n");
  EXPECT_EQ(slurp(winner_.path), winnerText);
  EXPECT_EQ(result.childCell, (CellPos{3, 2}));
  EXPECT_EQ(result.length, 4);
  EXPECT_EQ(result.origin, "04_04.red");
  EXPECT_EQ(result.species, "01_05");
  EXPECT_EQ(result.generation, 7);
  EXPECT_FALSE(result.crossed);
  EXPECT_FALSE(result.newSpecies);
  // The child was swapped in whole; the replaced loser waits under the
  // working name for the next child.
  EXPECT_EQ(slurp(dir_.file("child.tmp")), "the loser\r\n");
}

TEST_F(EvolveStepTest, AWinnerTextHandedOverIsBredWithoutReadingTheFile) {
  putWinner({kWinnerLines.begin(), kWinnerLines.begin() + 4}, 2);
  const std::string winnerText = slurp(winner_.path);
  ScriptedRandom fromFile;
  breed(fromFile);
  const std::string childFromFile = slurp(loser_.path);
  // The file is gone, so only the text handed over can give the same child.
  std::filesystem::remove(winner_.path);
  spit(loser_.path, "the loser\r\n");
  ScriptedRandom fromText;
  evolveStep(ctx_, fromText, disk, winner_.name, winner_.path, loser_.name,
             loser_.path, winnerText);
  EXPECT_EQ(slurp(loser_.path), childFromFile);
  EXPECT_EQ(fromText.draws(), fromFile.draws());
}

TEST_F(EvolveStepTest, CrossoverTakesFieldsFromTheMateInRuns) {
  ctx_.settings.crossmode = 4;
  ctx_.settings.flipitemchance = 0.5f;
  ctx_.settings.fliplinechance = 0.5f;
  putWinner({kWinnerLines.begin(), kWinnerLines.begin() + 4});
  putMate(2, 1, kMateLines);               // in capitals: read in lower case
  ScriptedRandom random{pick(1, 8), kNo};  // the mate, which starts
  random.setStrict(true);
  // Line 1: no line flip; opcode and modifier from the mate, a toggle to the
  // winner for aMode and aValue, a toggle back for bMode and bValue.
  random.push({kNo, kNo, kNo, kYes, kNo, kYes, kNo});
  unchangedLine(random);
  // Line 2: a line flip to the winner, every field from it.
  random.push({kYes, kNo, kNo, kNo, kNo, kNo, kNo});
  unchangedLine(random);
  // Line 3: a line flip back to the mate.
  random.push({kYes, kNo, kNo, kNo, kNo, kNo, kNo});
  unchangedLine(random);
  // Line 4: an item toggle to the winner at the opcode.
  random.push({kNo, kYes, kNo, kNo, kNo, kNo, kNo});
  unchangedLine(random);
  random.push(kNo);  // start
  const EvolveResult result = breed(random);
  EXPECT_EQ(random.remaining(), 0u);
  const ParsedWarrior w = child();
  EXPECT_EQ(w.header[5], ";parents 02_02.red 01_02.red");
  EXPECT_EQ(texts(w), (std::vector<std::string>{
                          "dat.x  $    0 , *   22", kWinnerLines[1],
                          "seq.a  <   15 , @   26", kWinnerLines[3]}));
  EXPECT_TRUE(result.crossed);
  // Two opcodes of four came from the mate: far beyond specieschanges 5.
  EXPECT_TRUE(result.newSpecies);
  EXPECT_EQ(w.species, "02_03.red");
}

TEST_F(EvolveStepTest, AMateThatEndsEarlyGivesTheRestToTheWinner) {
  ctx_.settings.crossmode = 4;
  ctx_.settings.flipstart = 0;  // start with the mate
  ctx_.settings.specieschanges = 100;
  putWinner({kWinnerLines.begin(), kWinnerLines.begin() + 3});
  putMate(2, 1, {"mov.f  {    9 , }    9"});
  ScriptedRandom random{pick(1, 8), kNo};
  random.setStrict(true);
  for (int i = 0; i < 7; ++i) random.push(kNo);  // line flip, six items
  unchangedLine(random);
  // Lines 2 and 3: the mate has ended, so no flip or item draws.
  unchangedLine(random);
  unchangedLine(random);
  random.push(kNo);
  const EvolveResult result = breed(random);
  EXPECT_EQ(random.remaining(), 0u);
  EXPECT_EQ(texts(child()),
            (std::vector<std::string>{"mov.f  {    9 , }    9", kWinnerLines[1],
                                      kWinnerLines[2]}));
  EXPECT_TRUE(result.crossed);
  EXPECT_FALSE(result.newSpecies);
  EXPECT_EQ(result.species, "01_05");
}

TEST_F(EvolveStepTest, ADeletedLineComesBackAsItsMutatedDuplicate) {
  ctx_.settings.deletechance = 0.5f;
  ctx_.settings.insertchance = 0.5f;
  ctx_.settings.duplinechance = 0.5f;
  ctx_.settings.dataAchance = 0.5f;
  ctx_.settings.dataAincdec = 1;
  putWinner({kWinnerLines.begin(), kWinnerLines.begin() + 3}, 1);
  ScriptedRandom random{kNo};
  random.setStrict(true);
  unchangedLine(random);
  // Line 2: its A-value stepped up, the line deleted, then inserted as a
  // duplicate of its mutated fields.
  random.push({kNo, kNo, kNo, kNo, kYes, kYes, kNo, kNo});
  random.push({kYes, kYes, kYes});
  unchangedLine(random);
  random.push(kNo);
  const EvolveResult result = breed(random);
  EXPECT_EQ(random.remaining(), 0u);
  const ParsedWarrior w = child();
  EXPECT_EQ(texts(w),
            (std::vector<std::string>{kWinnerLines[0], "spl.b  #    4 , <   -2",
                                      kWinnerLines[2]}));
  EXPECT_EQ(w.start, 1);
  EXPECT_EQ(result.length, 3);
  EXPECT_TRUE(result.newSpecies);
  EXPECT_EQ(w.species, "02_03.red");  // randomspecies off: the child's cell
}

TEST_F(EvolveStepTest, StartIsClampedIntoAShortenedChild) {
  ctx_.settings.deletechance = 0.5f;
  putWinner({kWinnerLines.begin(), kWinnerLines.begin() + 4}, 3);
  ScriptedRandom random{kNo};
  random.setStrict(true);
  unchangedLine(random);
  unchangedLine(random);
  for (int line = 0; line < 2; ++line) {
    for (int i = 0; i < 6; ++i) random.push(kNo);
    random.push({kYes, kNo});  // deleted
  }
  random.push(kNo);
  const EvolveResult result = breed(random);
  EXPECT_EQ(random.remaining(), 0u);
  const ParsedWarrior w = child();
  EXPECT_EQ(w.lines.size(), 2u);
  EXPECT_EQ(w.start, 1);
  EXPECT_TRUE(result.newSpecies);
}

TEST_F(EvolveStepTest, SpeciesRuleAtItsThreshold) {
  struct Case {
    float specieschanges;
    bool changeAnOpcode;
    bool newSpecies;
  };
  // Five lines: one changed opcode is 20 percent of them.
  const Case cases[] = {
      {20, true, true},
      {20.5f, true, false},
      {0, true, true},
      {0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.specieschanges);
    ctx_.settings.specieschanges = c.specieschanges;
    ctx_.settings.instchance = 0.5f;
    ctx_.settings.randomspecies = 1;
    putWinner(kWinnerLines, 4);
    ScriptedRandom random{kNo};
    random.setStrict(true);
    if (c.changeAnOpcode) {
      random.push({kYes, pick(19, 30)});  // "mov" becomes "dat"
      for (int i = 0; i < 7; ++i) random.push(kNo);
    } else {
      unchangedLine(random);
    }
    for (int line = 1; line < 5; ++line) unchangedLine(random);
    random.push(kNo);                                 // start
    if (c.newSpecies) random.push({0.505f, 0.075f});  // tag "07_10"
    const EvolveResult result = breed(random);
    EXPECT_EQ(random.remaining(), 0u);
    const ParsedWarrior w = child();
    EXPECT_EQ(formatRedcodeLine(w.lines[0]).substr(0, 3),
              c.changeAnOpcode ? "dat" : "mov");
    EXPECT_EQ(result.newSpecies, c.newSpecies);
    EXPECT_EQ(w.species, c.newSpecies ? "07_10" : "01_05");
    EXPECT_EQ(result.species, w.species);
  }
}

TEST_F(EvolveStepTest, AWinnerWithEveryLineDeletedGivesOneRandomLine) {
  ctx_.settings.deletechance = 1;
  ctx_.settings.dataAsmall = 1;
  putWinner({kWinnerLines.begin(), kWinnerLines.begin() + 3}, 2);
  ScriptedRandom random{kNo};
  random.setStrict(true);
  for (int line = 0; line < 3; ++line) unchangedLine(random);
  // The random line: dat.a #, a small value (always 0 without lines; its
  // sign is drawn anyway), $ and a value from the core.
  random.push({pick(19, 30), pick(5, 9), pick(0, 8), 0.5f, 0.99f, 0.99f,
               pick(1, 8), kNo, pick(20, 80)});
  random.push(kNo);  // start
  const EvolveResult result = breed(random);
  EXPECT_EQ(random.remaining(), 0u);
  const ParsedWarrior w = child();
  EXPECT_EQ(texts(w), (std::vector<std::string>{"dat.a  #    0 , $   20"}));
  EXPECT_EQ(w.start, 0);
  EXPECT_EQ(result.length, 1);
  EXPECT_TRUE(result.newSpecies);
}

TEST_F(EvolveStepTest, TheLoserIsNeverTheMate) {
  ctx_.settings.crossmode = 4;
  putWinner({kWinnerLines.begin(), kWinnerLines.begin() + 2});
  putMate(3, 2, kMateLines);  // the loser's own cell, the only neighbour
  ScriptedRandom random;
  breed(random);
  EXPECT_EQ(random.draws(), 1u + 2 * 8 + 1);  // no draw for a mate
  const ParsedWarrior w = child();
  EXPECT_EQ(w.header[5], ";parent 02_02.red");
  EXPECT_EQ(texts(w),
            (std::vector<std::string>{kWinnerLines[0], kWinnerLines[1]}));
}

TEST_F(EvolveStepTest, AParentThatEndsEarlyStopsTheProgram) {
  WarriorContent content;
  content.lines = {kWinnerLines[0], kWinnerLines[1]};
  const std::string whole = warriorText(ctx_, winner_.name, content);
  const std::string noSpecies = whole.substr(0, whole.rfind(";species"));
  const std::string noEnd = noSpecies.substr(0, noSpecies.rfind("end"));
  const std::string sevenLines = whole.substr(0, whole.find(";assert"));
  struct Case {
    const char* what;
    const char* winner;  // nullptr: no winner file
    std::string mate;    // the text of the mate in 03_03.red, or ""
  };
  const Case cases[] = {
      {"no winner file", nullptr, ""},
      {"seven header lines", sevenLines.c_str(), ""},
      {"no end line", noEnd.c_str(), ""},
      {"no species line", noSpecies.c_str(), ""},
      {"a mate without end line", whole.c_str(),
       noEnd.substr(0, noEnd.find("spl"))},
      {"a mate without header", whole.c_str(),
       std::string(kWinnerLines[0]) + "\r\nend 0\r\n"},
  };
  for (const Case& c : cases) {
    for (int crossmode : {0, 1, 2, 3, 4}) {
      if (!c.mate.empty() && crossmode != 4) continue;
      SCOPED_TRACE(std::string(c.what) + ", crossmode " +
                   std::to_string(crossmode));
      ctx_.settings.crossmode = static_cast<float>(crossmode);
      std::filesystem::remove(winner_.path);
      if (c.winner != nullptr) spit(winner_.path, c.winner);
      std::filesystem::remove(cellPath(ctx_, 3, 3));
      if (!c.mate.empty()) spit(cellPath(ctx_, 3, 3), c.mate);
      ScriptedRandom random;  // draws 0.5: direction 4 for a mate
      if (crossmode == 0) {
        EXPECT_THROW(breed(random), FileError);
      } else {
        EXPECT_THROW(breed(random), GeneralError);
      }
      EXPECT_EQ(slurp(loser_.path), "the loser\r\n");
    }
  }
}

TEST_F(EvolveStepTest, AChildThatCannotBeWrittenStopsTheProgram) {
  putWinner({kWinnerLines[0]});
  std::filesystem::create_directory(dir_.file("child.tmp"));
  for (int crossmode : {0, 2}) {
    SCOPED_TRACE(crossmode);
    ctx_.settings.crossmode = static_cast<float>(crossmode);
    ScriptedRandom random;
    if (crossmode == 0) {
      EXPECT_THROW(breed(random), FileError);
    } else {
      EXPECT_THROW(breed(random), GeneralError);
    }
    EXPECT_EQ(slurp(loser_.path), "the loser\r\n");
  }
}

// A soup of warriors bred with every kind of change, as in a long run.
void breedSoup(const ProgramContext& ctx, RandomSource& random, int steps) {
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  DiskCells disk(soupFilePath(ctx, kChildTempName));
  for (int i = 0; i < steps; ++i) {
    const int x = 1 + static_cast<int>(random.next() * xsize);
    const int y = 1 + static_cast<int>(random.next() * ysize);
    const CellPos other = randomNeighbour(ctx, random, x, y);
    if (i % 10 == 9) {
      writeRandomWarrior(ctx, random, cellFile(ctx, other.x, other.y));
      continue;
    }
    evolveStep(ctx, random, disk, cellFileName(ctx, x, y), cellPath(ctx, x, y),
               cellFileName(ctx, other.x, other.y),
               cellPath(ctx, other.x, other.y));
  }
}

ProgramContext busySoup(const std::string& dir) {
  ProgramContext ctx = soupContext(dir, 4, 4);
  Settings& s = ctx.settings;
  s.deletechance = 0.2f;
  s.insertchance = 0.2f;
  s.duplinechance = 0.5f;
  s.instchance = 0.3f;
  s.modchance = 0.3f;
  s.modeAchance = 0.3f;
  s.modeBchance = 0.3f;
  s.dataAchance = 0.3f;
  s.dataBchance = 0.3f;
  s.endchance = 0.3f;
  s.crossmode = 4;
  s.flipitemchance = 0.3f;
  s.randomspecies = 1;
  MersenneRandom random(11);
  for (int y = 1; y <= 4; ++y) {
    for (int x = 1; x <= 4; ++x) {
      writeRandomWarrior(ctx, random, cellFile(ctx, x, y));
    }
  }
  return ctx;
}

TEST(EvolveStepSoupTest, BredChildrenAssembleInPmars) {
  TempDir dir;
  const ProgramContext ctx = busySoup(dir.path());
  MersenneRandom random(12);
  for (int round = 0; round < 10; ++round) {
    breedSoup(ctx, random, 40);
    for (int y = 1; y <= 4; ++y) {
      for (int x = 1; x <= 4; x += 3) {
        const std::string path = cellPath(ctx, x, y);
        const ParsedWarrior w =
            parseWarrior(slurp(path), cellFileName(ctx, x, y));
        ASSERT_EQ(w.problem, "") << slurp(path);
        const std::string output = assembleInPmars(path);
        ASSERT_NE(output.find("scores"), std::string::npos)
            << slurp(path) << output;
        ASSERT_EQ(output.find("rror"), std::string::npos) << output;
      }
    }
  }
}

// Kills a process that breeds without pause at random moments: every cell
// file must still be a whole warrior, the old one or the new one.
TEST(EvolveStepSoupTest, KilledBreedingLeavesEveryCellWhole) {
  TempDir dir;
  const ProgramContext ctx = busySoup(dir.path());
  std::mt19937 moments(5);
  for (int kill = 0; kill < 120; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The breeder never returns into the test runner.
      ::close(ready[0]);
      MersenneRandom random(1000u + static_cast<unsigned>(kill));
      try {
        breedSoup(ctx, random, 1);
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        for (;;) breedSoup(ctx, random, 100);
      } catch (const FileError&) {
        ::_exit(2);
      } catch (const GeneralError&) {
        ::_exit(3);
      }
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::usleep(std::uniform_int_distribution<unsigned>(0, 4000)(moments));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the breeder ended by itself";
    for (int y = 1; y <= 4; ++y) {
      for (int x = 1; x <= 4; ++x) {
        const std::string name = cellFileName(ctx, x, y);
        const ParsedWarrior w = parseWarrior(slurp(cellPath(ctx, x, y)), name);
        ASSERT_EQ(w.problem, "") << "after kill " << kill << " in " << name;
      }
    }
  }
}

}  // namespace
}  // namespace quillora
