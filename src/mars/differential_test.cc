// The built-in simulator against the installed pmars on generated warriors
// and on the repository's benchmark sets: the same -b output, byte for byte.
// A pair that ever differed is kept in the table of MarsDifferentialCase.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <random>

#include "mars/battle.h"
#include "mars/instruction_text.h"
#include "testing/pmars_oracle.h"
#include "testing/random_redcode.h"
#include "testing/temp_dir.h"

namespace quillora::mars {
namespace {

namespace fs = std::filesystem;

BattleOptions programDefaults() {
  BattleOptions options;
  options.coresize = 80;
  options.processes = 80;
  options.cycles = 800;
  options.rounds = 100;
  options.maxLength = 5;
  options.minDistance = 5;
  return options;
}

BattleOptions largerCore() {
  BattleOptions options;
  options.coresize = 800;
  options.processes = 800;
  options.cycles = 8000;
  options.rounds = 100;
  options.maxLength = 20;
  options.minDistance = 20;
  return options;
}

int permutations(const BattleOptions& options) {
  return 2 * options.coresize - 4 * effectiveMinDistance(options) + 2;
}

class Engine {
 public:
  explicit Engine(unsigned seed) : random_(seed) {}
  unsigned operator()(unsigned n) { return random_() % n; }

 private:
  std::mt19937 random_;
};

// The battles of a pair: every position with either first mover (-P, a
// round each) and 100 rounds of -f.
void addPairBattles(std::vector<DifferentialCase>& cases,
                    const BattleOptions& options, const Warrior& first,
                    const Warrior& second) {
  DifferentialCase c{options, first, second, "", ""};
  c.options.positions = Positions::kFixedSeries;
  c.options.rounds = 100;
  cases.push_back(c);
  c.options.permutate = true;
  c.options.rounds = permutations(options);
  cases.push_back(c);
}

std::vector<DifferentialCase> randomPairs(const BattleOptions& options,
                                          int pairs, unsigned seed) {
  Engine engine(seed);
  std::vector<DifferentialCase> cases;
  for (int i = 0; i < pairs; ++i) {
    const Warrior first =
        randomWarrior(engine, options.coresize, options.maxLength, "One");
    const Warrior second =
        randomWarrior(engine, options.coresize, options.maxLength, "Two");
    addPairBattles(cases, options, first, second);
  }
  return cases;
}

// The cases' warriors in the files given.
void expectNoDifferences(const std::vector<DifferentialCase>& cases) {
  const std::vector<std::string> differences = differencesFromPmars(cases);
  std::string shown;
  for (std::size_t i = 0; i < differences.size() && i < 5; ++i) {
    shown += differences[i] + "\n";
  }
  EXPECT_EQ(differences.size(), 0u) << "of " << cases.size() << " battles\n"
                                    << shown;
}

void expectSameAsPmars(std::vector<DifferentialCase> cases) {
  TempDir dir;
  writeWarriors(cases, dir.path());
  expectNoDifferences(cases);
}

TEST(MarsDifferential, RandomPairsAtTheProgramsCore) {
  expectSameAsPmars(randomPairs(programDefaults(), 2000, 1));
}

TEST(MarsDifferential, RandomPairsAtALargerCore) {
  // A round there is long: 100 rounds of -f, and -P's first 100 draws.
  std::vector<DifferentialCase> cases = randomPairs(largerCore(), 300, 2);
  for (DifferentialCase& c : cases) {
    c.options.rounds = 100;
  }
  expectSameAsPmars(cases);
}

// Each -F position of a one-round battle, one pmars run a position.
TEST(MarsDifferential, EveryFixedPositionOfOneRound) {
  const BattleOptions options = programDefaults();
  Engine engine(3);
  std::vector<DifferentialCase> cases;
  for (int pair = 0; pair < 200; ++pair) {
    DifferentialCase c{options, randomWarrior(engine, 80, 5, "One"),
                       randomWarrior(engine, 80, 5, "Two"), "", ""};
    c.options.rounds = 1;
    c.options.positions = Positions::kFixed;
    for (int at = 5; at <= 75; ++at) {
      c.options.fixedPosition = at;
      cases.push_back(c);
    }
  }
  expectSameAsPmars(cases);
}

// The settings' corners: tiny cores, one process, a few cycles, p-space
// sizes and sharing, -F past the last place and with -P, -P drawing more
// rounds than it has places.
struct OptionCase {
  const char* name;
  BattleOptions options;
};

void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

std::vector<OptionCase> optionCases() {
  auto with = [](auto change) {
    BattleOptions options = programDefaults();
    options.positions = Positions::kFixedSeries;
    change(options);
    return options;
  };
  return {
      {"Core20", with([](BattleOptions& o) { o.coresize = 20; })},
      {"Core10Distance5", with([](BattleOptions& o) { o.coresize = 10; })},
      {"Core11Length1", with([](BattleOptions& o) {
         o.coresize = 11;
         o.maxLength = 1;
         o.minDistance = 2;
       })},
      {"OneProcess", with([](BattleOptions& o) { o.processes = 1; })},
      {"ThreeProcesses", with([](BattleOptions& o) { o.processes = 3; })},
      {"ManyProcesses", with([](BattleOptions& o) { o.processes = 100000; })},
      {"OneCycle", with([](BattleOptions& o) { o.cycles = 1; })},
      {"SevenCycles", with([](BattleOptions& o) { o.cycles = 7; })},
      {"PspaceOne", with([](BattleOptions& o) { o.pspaceSize = 1; })},
      {"PspaceSeven", with([](BattleOptions& o) { o.pspaceSize = 7; })},
      {"PspaceWholeCore", with([](BattleOptions& o) { o.pspaceSize = 80; })},
      {"PrimeCore", with([](BattleOptions& o) { o.coresize = 83; })},
      {"Distance12", with([](BattleOptions& o) { o.minDistance = 12; })},
      {"FixedPastTheLastPlace", with([](BattleOptions& o) {
         o.positions = Positions::kFixed;
         o.fixedPosition = 200;
       })},
      {"FixedManyRounds", with([](BattleOptions& o) {
         o.positions = Positions::kFixed;
         o.fixedPosition = 33;
       })},
      {"FixedPermutate", with([](BattleOptions& o) {
         o.positions = Positions::kFixed;
         o.fixedPosition = 9;
         o.permutate = true;
       })},
      {"PermutateTwiceOver", with([](BattleOptions& o) {
         o.permutate = true;
         o.rounds = 300;
       })},
      {"NoRounds", with([](BattleOptions& o) { o.rounds = 0; })},
      {"PmarsDefaults", with([](BattleOptions& o) {
         o = BattleOptions{};
         o.positions = Positions::kFixedSeries;
         o.rounds = 5;
       })},
      {"Core8000", with([](BattleOptions& o) {
         o.coresize = 8000;
         o.processes = 8000;
         o.cycles = 2000;
         o.rounds = 20;
       })},
  };
}

class MarsDifferentialOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(MarsDifferentialOptions, RandomPairs) {
  const BattleOptions& options = GetParam().options;
  Engine engine(4);
  std::vector<DifferentialCase> cases;
  for (int pair = 0; pair < 100; ++pair) {
    DifferentialCase c{
        options,
        randomWarrior(engine, options.coresize, options.maxLength, "One"),
        randomWarrior(engine, options.coresize, options.maxLength, "Two"), "",
        ""};
    cases.push_back(c);
  }
  expectSameAsPmars(cases);
}

INSTANTIATE_TEST_SUITE_P(Corners, MarsDifferentialOptions,
                         testing::ValuesIn(optionCases()),
                         [](const auto& param) { return param.param.name; });

// Every opcode, modifier and pair of modes, in a warrior whose next steps
// depend on what the instruction did (it jumps through the cell the
// instruction wrote), against a bomber and an imp on every position.
TEST(MarsDifferential, EveryInstructionForm) {
  const BattleOptions options = programDefaults();
  auto cell = [](const char* line) { return *parseInstruction(line, 80); };
  const Warrior bomber{{cell("ADD.AB #3, $2"), cell("MOV.I $2, @1"),
                        cell("JMP.B $-2, $0"), cell("DAT.F #0, #0")},
                       0,
                       "Bomber",
                       "Table",
                       std::nullopt};
  const Warrior imp{{cell("MOV.I $0, $1")}, 0, "Imp", "Table", std::nullopt};
  std::vector<DifferentialCase> cases;
  for (int op = 0; op < kOpcodeCount; ++op) {
    for (int mod = 0; mod < kModifierCount; ++mod) {
      for (int aMode = 0; aMode < kModeCount; ++aMode) {
        for (int bMode = 0; bMode < kModeCount; ++bMode) {
          Warrior warrior{
              {Instruction{static_cast<Opcode>(op), static_cast<Modifier>(mod),
                           static_cast<Mode>(aMode), 2,
                           static_cast<Mode>(bMode), 3},
               cell("JMP.B @3, <2"), cell("MOV.I #2, $-1"),
               cell("DAT.F #1, #3"), cell("SPL.B #-3, >-2")},
              0,
              "Form",
              "Table",
              std::nullopt};
          if (op == static_cast<int>(Opcode::kStp)) warrior.pin = 1;
          DifferentialCase c{options, warrior, bomber, "", ""};
          c.options.positions = Positions::kFixedSeries;
          c.options.permutate = true;
          c.options.rounds = permutations(options);
          cases.push_back(c);
          c.second = imp;
          cases.push_back(c);
        }
      }
    }
  }
  expectSameAsPmars(cases);
}

// P-space shared or not, by every combination of PINs: the first warrior
// keeps writing to p-space cell 1, the second dies once it reads a value
// there (pmars takes a missing PIN of the second warrior as 0).
TEST(MarsDifferential, PspaceSharingByPin) {
  auto cell = [](const char* line) { return *parseInstruction(line, 80); };
  const Warrior writer{{cell("STP.AB #7, #1"), cell("JMP.B $-1, $0")},
                       0,
                       "Writer",
                       "Table",
                       std::nullopt};
  const Warrior reader{{cell("LDP.AB #1, $3"), cell("JMZ.B $-1, $2"),
                        cell("DAT.F #0, #0"), cell("DAT.F #0, #0")},
                       0,
                       "Reader",
                       "Table",
                       std::nullopt};
  const std::optional<long> pins[] = {std::nullopt, 0, 1, 2};
  std::vector<DifferentialCase> cases;
  for (const auto& firstPin : pins) {
    for (const auto& secondPin : pins) {
      for (bool writerFirst : {true, false}) {
        Warrior one = writerFirst ? writer : reader;
        Warrior two = writerFirst ? reader : writer;
        one.pin = firstPin;
        two.pin = secondPin;
        addPairBattles(cases, programDefaults(), one, two);
      }
    }
  }
  expectSameAsPmars(cases);
}

// The benchmark sets' warriors (labels, expressions, EQU, FOR, ...) as
// pmars's listing shows them loaded, fought by the built-in, against pmars
// fighting the files themselves.
TEST(MarsDifferential, BenchmarkSets) {
  std::vector<std::string> files;
  for (const char* set : {"nanotest", "nanozoo"}) {
    for (const auto& entry :
         fs::directory_iterator(fs::path(QUILLORA_SOURCE_DIR) / set)) {
      if (entry.path().extension() == ".red") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 100u);
  const BattleOptions options = programDefaults();
  std::vector<Warrior> loaded;
  for (std::size_t i = 0; i < files.size(); i += 2) {
    const std::string& second = files[std::min(i + 1, files.size() - 1)];
    const std::vector<Warrior> pair = pmarsLoaded(options, files[i], second);
    ASSERT_EQ(pair.size(), 2u) << files[i];
    loaded.push_back(pair[0]);
    if (i + 1 < files.size()) loaded.push_back(pair[1]);
  }
  // Each warrior against the next in the sorted list and against the one
  // half the list away.
  std::vector<DifferentialCase> cases;
  const std::size_t n = files.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j : {(i + 1) % n, (i + n / 2) % n}) {
      addPairBattles(cases, options, loaded[i], loaded[j]);
      // pmars fights the files themselves.
      for (auto c = cases.end() - 2; c != cases.end(); ++c) {
        c->firstFile = files[i];
        c->secondFile = files[j];
      }
    }
  }
  expectNoDifferences(cases);
}

}  // namespace
}  // namespace quillora::mars
