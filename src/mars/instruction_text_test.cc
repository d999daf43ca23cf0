/*
 * Checks the conversion between instructions and text in both directions. Single lines are parsed
 * and printed against fixed expectations in a core of 80, where negative and oversized values show
 * the wrap. A round trip then writes random warriors to files, has pmars load them and compares
 * the results field by field, while a fixed listing covers the headers, the start offset and a
 * listing cut short.
 */
#include "mars/instruction_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "testing/pmars_oracle.h"
#include "testing/random_redcode.h"
#include "testing/temp_dir.h"

namespace quillora::mars {
namespace {

TEST(ParseInstruction, ReadsListingAndCellFileLines) {
  struct Case {
    const char* line;
    Instruction expected;
  };
  using O = Opcode;
  using M = Modifier;
  // Values wrap modulo 80: -81 gives 79, +163 gives 3 and -80 gives 0. The twenty nines exceed 64
  // bits, yet 10^20 is a multiple of 80, so the result must be 79.
  const Case cases[] = {
      {"MOV.I  $     2, @    -2     ",
       {O::kMov, M::kI, Mode::kDirect, 2, Mode::kBIndirect, 78}},
      {"mov.i  $    0 , $    1",
       {O::kMov, M::kI, Mode::kDirect, 0, Mode::kDirect, 1}},
      {"  spl.ba #-81,}+163",
       {O::kSpl, M::kBA, Mode::kImmediate, 79, Mode::kAPostincrement, 3}},
      {"Djn . x {7 , <  -80",
       {O::kDjn, M::kX, Mode::kAPredecrement, 7, Mode::kBPredecrement, 0}},
      {"STP.AB *1, >2\t",
       {O::kStp, M::kAB, Mode::kAIndirect, 1, Mode::kBPostincrement, 2}},
      {"SEQ.F #0, #0",
       {O::kSeq, M::kF, Mode::kImmediate, 0, Mode::kImmediate, 0}},
      {"NOP.B $1, $99999999999999999999",
       {O::kNop, M::kB, Mode::kDirect, 1, Mode::kDirect, 79}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseInstruction(c.line, 80), c.expected) << c.line;
  }
}

TEST(ParseInstruction, RefusesOtherLines) {
  for (const char* line :
       {"", "MOV $0, $1", "MOV.I $0 $1", "MOV.I $0,", "MOV.Q $0, $1",
        "MVO.I $0, $1", "MOV.I $0, $1 ; comment", "MOV.I 0, $1", "MOV.I $-, $1",
        "MOV.I $0, $1, $2", "START  MOV.I $0, $1"}) {
    EXPECT_EQ(parseInstruction(line, 80), std::nullopt) << line;
  }
}

TEST(InstructionText, IsPmarsListingLine) {
  // 41 lies above 80/2 and prints as 41 - 80 = -39; 40 is exactly half and stays positive.
  const Instruction in{Opcode::kMov, Modifier::kAB,        Mode::kAIndirect,
                       41,           Mode::kBPredecrement, 40};
  EXPECT_EQ(instructionText(in, 80), "MOV.AB *   -39, <    40");
}

// Random warriors written as Redcode, assembled by pmars and read back from
// its listing: the same warriors, and listed in our form.
TEST(RedcodeText, PmarsLoadsExactlyTheWarrior) {
  TempDir dir;
  std::mt19937 random(7);
  auto below = [&](unsigned n) { return random() % n; };
  BattleOptions options;
  for (int coresize : {80, 800, 8000}) {
    options.coresize = coresize;
    options.maxLength = 20;
    for (int i = 0; i < 30; ++i) {
      Warrior first = randomWarrior(below, coresize, 20, "First one");
      Warrior second = randomWarrior(below, coresize, 20, "Second");
      // Equality compares the PIN too, and the listing carries none, so a PIN left here would fail
      // the comparison below.
      first.pin.reset();
      second.pin.reset();
      second.author = "Someone Else";
      const std::string a = dir.file("a.red");
      const std::string b = dir.file("b.red");
      // The temporary stream closes at the end of the statement, so the file is complete before
      // pmars reads it.
      std::ofstream(a) << redcodeText(first, coresize);
      std::ofstream(b) << redcodeText(second, coresize);
      const std::vector<Warrior> loaded = pmarsLoaded(options, a, b);
      ASSERT_EQ(loaded.size(), 2u);
      EXPECT_EQ(loaded[0], first);
      EXPECT_EQ(loaded[1], second);
    }
  }
}

TEST(ParsePmarsListing, ReadsPmarsOwnListing) {
  const std::string listing =
      "Program \"Fang \"x\"\" (length 2) by \"Quillora Team\"\n\n"
      "       ORG      START\n"
      "       ADD.F  $     4, $     3     \n"
      "START  JMP.A  $    -2, $     0     \n\n"
      "Program \"Lone\" (length 1) by \"\"\n\n"
      "       ORG      START\n"
      "START  MOV.I  #     0, $     1     \n\n"
      "Fang by Quillora Team scores 132\n";
  const auto warriors = parsePmarsListing(listing, 80);
  ASSERT_TRUE(warriors.has_value());
  ASSERT_EQ(warriors->size(), 2u);
  // The name holds quotes itself, so it runs to the quote before the length, not to the first one.
  EXPECT_EQ((*warriors)[0].name, "Fang \"x\"");
  EXPECT_EQ((*warriors)[0].author, "Quillora Team");
  // START marks the second instruction, hence offset 1.
  EXPECT_EQ((*warriors)[0].start, 1);
  EXPECT_EQ((*warriors)[0].code.size(), 2u);
  EXPECT_EQ((*warriors)[0].code[1].a, 78);
  EXPECT_EQ((*warriors)[1].author, "");
  // The header announces two instructions but only one follows, so the listing is not whole.
  EXPECT_EQ(parsePmarsListing("Program \"x\" (length 2) by \"y\"\n\n"
                              "START  MOV.I  #     0, $     1     \n",
                              80),
            std::nullopt);
  EXPECT_EQ(parsePmarsListing("scores 3\n", 80), std::nullopt);
}

}  // namespace
}  // namespace quillora::mars
