#include "battle/warrior_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mars/instruction_text.h"
#include "platform/program_listing.h"
#include "soup/warrior_format.h"
#include "testing/pmars_oracle.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// A listing that counts its runs and answers as the real one would.
class CountingListing final : public ProgramListing {
 public:
  explicit CountingListing(int& runs) : runs_(runs) {}
  std::optional<std::string> output(
      const std::string& program,
      const std::vector<std::string>& args) override {
    ++runs_;
    return real_.output(program, args);
  }

 private:
  int& runs_;
  ExecProgramListing real_;
};

mars::BattleOptions coreOf(int coresize, int maxLength) {
  mars::BattleOptions options;
  options.coresize = coresize;
  options.maxLength = maxLength;
  return options;
}

// Cells as the program writes them are read without pmars, as pmars loads
// them: every opcode, modifier and mode, values of both signs beyond the
// core, the start anywhere.
TEST(WarriorLoaderTest, CellFilesAreReadAsPmarsLoadsThem) {
  TempDir dir;
  Settings settings;
  int runs = 0;
  WarriorLoader loader(std::make_unique<CountingListing>(runs), kInstalledPmars,
                       coreOf(80, 5));
  const std::vector<std::vector<RedcodeLine>> cells = {
      {{"mov", ".i  ", " $", "   0", " $", "   1"}},
      {{"spl", ".b  ", " #", "  -7", " <", " 123"},
       {"djn", ".f  ", " *", "9999", " {", "-801"},
       {"seq", ".x  ", " }", "   3", " >", "  -1"}},
      {{"ldp", ".ab ", " @", "   2", " #", "   0"},
       {"stp", ".ba ", " $", "  81", " @", " -81"},
       {"nop", ".a  ", " $", "   0", " $", "   0"},
       {"dat", ".f  ", " #", "  40", " #", " -40"}},
  };
  int number = 0;
  for (const std::vector<RedcodeLine>& lines : cells) {
    std::string text;
    writeWarriorHeader(
        text, settings,
        {"cell" + std::to_string(number), "o", "p", 3, "s", 0, 0, 0});
    for (const RedcodeLine& line : lines) {
      text += formatRedcodeLine(line) + "\r\n";
    }
    writeWarriorTail(text, static_cast<int>(lines.size()) - 1, "s");
    const std::string path = dir.file("cell" + std::to_string(number++));
    spit(path, text);
    const auto ours = loader.load(path, text);
    ASSERT_NE(ours, nullptr) << text;
    const std::vector<mars::Warrior> theirs =
        pmarsLoaded(coreOf(80, 5), path, path);
    ASSERT_EQ(theirs.size(), 2u) << text;
    EXPECT_EQ(ours->code, theirs[0].code) << text;
    EXPECT_EQ(ours->start, theirs[0].start) << text;
    EXPECT_EQ(ours->name, theirs[0].name) << text;
    EXPECT_EQ(ours->author, theirs[0].author) << text;
  }
  EXPECT_EQ(runs, 0);
}

// Other files come from pmars's listing, once per text of a file; a file
// with a PIN, or one pmars refuses, has no loaded program here. (A file
// pmars loads empty is loaded so: its battles, which pmars refuses too,
// are left to pmars by the launcher.)
TEST(WarriorLoaderTest, OtherFilesAreListedByPmarsOncePerText) {
  TempDir dir;
  int runs = 0;
  WarriorLoader loader(std::make_unique<CountingListing>(runs), kInstalledPmars,
                       coreOf(80, 5));
  const std::string path = dir.file("w.red");
  const std::string labels =
      ";redcode-94\n;name Labelled\nstep equ 3\ntop mov.i $0, step\n"
      "    jmp top\n    end top\n";
  spit(path, labels);
  const auto first = loader.load(path, labels);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "Labelled");
  EXPECT_EQ(first->author, "Anonymous");
  ASSERT_EQ(first->code.size(), 2u);
  EXPECT_EQ(first->code[0].b, 3);
  EXPECT_EQ(loader.load(path, labels), first);
  EXPECT_EQ(runs, 1);
  const std::string changed = labels + ";changed\n";
  spit(path, changed);
  EXPECT_NE(loader.load(path, changed), nullptr);
  EXPECT_EQ(runs, 2);

  const struct {
    const char* what;
    std::string text;
    int listings;  // pmars asked
  } refused[] = {
      {"a PIN", ";redcode\n;name P\npin 7\nmov 0, 1\nend\n", 0},
      {"a syntax error", ";redcode\nfoo bar baz,\n", 1},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const int before = runs;
    const std::string file = dir.file(std::string(c.what) + ".red");
    spit(file, c.text);
    EXPECT_EQ(loader.load(file, c.text), nullptr);
    EXPECT_EQ(runs - before, c.listings);
  }
}

// The cell reader takes only the program's own layout: anything else is
// left to the listing.
TEST(WarriorLoaderTest, TheCellReaderTakesOnlyTheCellFormat) {
  const std::string header =
      ";redcode-94\r\n;name 01_02.red\r\n;author Quillora\r\n"
      ";strategy Evolved by Quillora\r\n;origin 01_02.red\r\n"
      ";parent 01_02.red\r\n;generation 0\r\n;assert 1\r\n";
  const std::string code = "mov.i  $    0 , $    1\r\n";
  const std::string tail = "end0\r\n;species 01_02.red\r\n";
  ASSERT_TRUE(readCellWarrior(header + code + tail, 80));
  EXPECT_EQ(readCellWarrior(header + code + tail, 80)->name, "01_02.red");
  const struct {
    const char* what;
    std::string text;
  } others[] = {
      {"a label", header + "top " + code + tail},
      {"a start outside the code", header + code + "end 1\r\n;species x\r\n"},
      {"a start of no number", header + code + "end x\r\n;species x\r\n"},
      {"no end", header + code},
      {"an expression", header + "mov.i  $  1+1 , $    1\r\n" + tail},
      {"another assert",
       [&] {
         std::string text = header + code + tail;
         text.replace(text.find(";assert 1"), 9, ";assert 0");
         return text;
       }()},
      {"a continued line", header + "mov.i  $    0 , $    1\\\r\n" + tail},
  };
  for (const auto& c : others) {
    EXPECT_FALSE(readCellWarrior(c.text, 80)) << c.what;
  }
}

}  // namespace
}  // namespace quillora
