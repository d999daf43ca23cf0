// Hostile contents of a soup directory (files cut short, without an end line,
// with enormous lines, NUL bytes and invalid UTF-8, directories and left-over
// files where cells belong, stale cells of a larger soup), each fed to every
// reader of cell files: the header reader, the soup map, the breeding step as
// winner and as mate, and the win record. Each either gives its defined
// outcome or stops with its error; none may crash, hang or misbehave under
// the sanitizers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text_file.h"
#include "battle/win_record.h"
#include "control/context.h"
#include "display/soup_display.h"
#include "engine/evolve_step.h"
#include "platform/mersenne_random.h"
#include "soup/cell_naming.h"
#include "soup/soup_temp_files.h"
#include "soup/warrior_header_reader.h"
#include "testing/fake_console.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// How a step ends on a hostile cell.
enum class Outcome {
  kWhole,      // it completes and every file it wrote is a whole warrior
  kNotChosen,  // (as mate) the cell reads as empty and is never a mate
  kStop,       // the error stop: FileError with crossmode 0, else GeneralError
  kFileError,  // (win record) the file-error stop
};

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::kWhole:
      return "whole";
    case Outcome::kNotChosen:
      return "not chosen";
    case Outcome::kStop:
      return "error stop";
    case Outcome::kFileError:
      return "file error";
  }
  return "?";
}

constexpr const char* kHeader =
    ";redcode\r\n;name 02_02.red\r\n;author anonymous\r\n"
    ";strategy Evolved by Quillora 1.1a\r\n;origin 04_04.red\r\n"
    ";parent random\r\n;generation 3\r\n;assert 1\r\n";
constexpr const char* kLine1 = "mov.i  $    0 , $    1";
constexpr const char* kLine2 = "spl.b  #    3 , <   -2";

std::string lines(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text += part + "\r\n";
  return text;
}

std::string hostileBytes() {
  // A 22-character instruction line with NUL bytes, a lone continuation byte
  // and a broken two-byte sequence in its fields.
  std::string line = kLine1;
  line[8] = '\0';
  line[10] = '\x80';
  line[11] = '\xc3';
  line[12] = '(';
  line[17] = '\xff';
  line[19] = '\0';
  return line;
}

// One hostile content, put into cell (2, 2) of a 5 by 5 soup (or beside it),
// with what every reader must make of it.
struct HostileCase {
  const char* name;
  std::function<void(const Context&, const std::string& cellPath)> put;
  int length;          // readWarriorHeader's count of instruction lines
  std::string origin;  // and its origin text
  char glyph;          // what the soup map shows in the cell
  Outcome asWinner;
  Outcome asMate;
  Outcome recorded;
};

void putText(const std::string& path, const std::string& text) {
  spit(path, text);
}

const std::vector<HostileCase>& hostileCases() {
  static const std::vector<HostileCase> cases = {
      {"truncated inside its header",
       [](const Context&, const std::string& p) {
         putText(p, ";redcode\r\n;name 02_02.red\r\n;author anon");
       },
       0, "", ' ', Outcome::kStop, Outcome::kNotChosen, Outcome::kWhole},
      {"without an end line",
       [](const Context&, const std::string& p) {
         putText(p, std::string(kHeader) + lines({kLine1, kLine2}));
       },
       2, "04_04.red", '2', Outcome::kStop, Outcome::kStop, Outcome::kWhole},
      {"without the line after its end line",
       [](const Context&, const std::string& p) {
         putText(p, std::string(kHeader) + lines({kLine1, "end 0"}));
       },
       1, "04_04.red", '1', Outcome::kStop, Outcome::kWhole, Outcome::kWhole},
      {"a 100 000-character instruction line",
       [](const Context&, const std::string& p) {
         putText(p, std::string(kHeader) +
                        lines({kLine1 + std::string(99978, 'x'), kLine2,
                               "end 1", ";species 02_02.red"}));
       },
       2, "04_04.red", '2', Outcome::kWhole, Outcome::kWhole, Outcome::kWhole},
      {"a 100 000-character origin line",
       [](const Context&, const std::string& p) {
         std::string header = kHeader;
         header.replace(header.find("04_04.red"), 9, std::string(99992, '7'));
         putText(p, header + lines({kLine1, "end 0", ";species 02_02.red"}));
       },
       1, std::string(99992, '7'), '1', Outcome::kWhole, Outcome::kWhole,
       Outcome::kWhole},
      {"an end line of 100 000 digits",
       [](const Context&, const std::string& p) {
         putText(p, std::string(kHeader) +
                        lines({kLine1, kLine2, "end " + std::string(99996, '9'),
                               ";species 02_02.red"}));
       },
       2, "04_04.red", '2', Outcome::kWhole, Outcome::kWhole, Outcome::kWhole},
      {"value fields and a generation far beyond any number",
       [](const Context&, const std::string& p) {
         std::string header = kHeader;
         header.replace(header.find(";generation 3"), 13, ";generation 1e39");
         putText(p, header + lines({"mov.i  $ 9e99 , $ -9e9", "end -1e30",
                                    ";species 02_02.red", ";wins 1e39",
                                    ";score 1e38"}));
       },
       1, "04_04.red", '1', Outcome::kWhole, Outcome::kWhole, Outcome::kWhole},
      {"NUL bytes and invalid UTF-8",
       [](const Context&, const std::string& p) {
         std::string header = kHeader;
         header.replace(header.find("04_04.red"), 9,
                        std::string("\0\xff\xfe_\xc3(", 6));
         putText(p, header + lines({hostileBytes(), kLine2,
                                    std::string("end \0\xff", 6),
                                    std::string(";species \xc0\x80", 11)}));
       },
       2, std::string("\0\xff\xfe_\xc3(", 6), '2', Outcome::kWhole,
       Outcome::kWhole, Outcome::kWhole},
      {"an empty file",
       [](const Context&, const std::string& p) { putText(p, ""); }, 0, "", ' ',
       Outcome::kStop, Outcome::kNotChosen, Outcome::kWhole},
      {"a directory named like the cell",
       [](const Context&, const std::string& p) {
         fs::create_directory(p);
         putText(p + "/inside.red", std::string(kHeader) + kLine1 + "\r\n");
       },
       0, "", ' ', Outcome::kStop, Outcome::kNotChosen, Outcome::kFileError},
      {"temporary files left behind",
       [](const Context& ctx, const std::string& p) {
         putText(p, std::string(kHeader) +
                        lines({kLine1, kLine2, "end 1", ";species 02_02.red"}));
         for (const char* name : {"winner.tmp", "child.tmp", "random.tmp"}) {
           putText(soupFilePath(ctx, name), "stale half-written\r\n;wins 9");
         }
       },
       2, "04_04.red", '2', Outcome::kWhole, Outcome::kWhole, Outcome::kWhole},
      {"winner.tmp left behind as a directory",
       [](const Context& ctx, const std::string& p) {
         putText(p, std::string(kHeader) +
                        lines({kLine1, kLine2, "end 1", ";species 02_02.red"}));
         fs::create_directory(soupFilePath(ctx, "winner.tmp"));
       },
       2, "04_04.red", '2', Outcome::kWhole, Outcome::kWhole,
       Outcome::kFileError},
      {"a stale cell of a larger soup instead of the cell",
       [](const Context& ctx, const std::string&) {
         // 002_002.red and 001_002.red name (2, 2) and (2, 1) only when the
         // widths are 3; 003_007.red lies outside this soup altogether.
         for (const char* name :
              {"002_002.red", "001_002.red", "003_007.red"}) {
           putText(soupFilePath(ctx, name),
                   std::string(kHeader) +
                       lines({kLine1, "end 0", ";species 02_02.red"}));
         }
       },
       0, "", ' ', Outcome::kStop, Outcome::kNotChosen, Outcome::kFileError},
  };
  return cases;
}

// A 5 by 5 soup shown on the screen, with every value field and the start
// position stepped by one on every child, so that hostile numbers go through
// the arithmetic.
struct HostileSoup {
  HostileSoup() : ctx{soupContext(dir.file("soup")), MenuState{}} {
    fs::create_directory(ctx.settings.soupdir);
    ctx.settings.displaysoup = 1;
    zeroChances(ctx.settings);
    Settings& s = ctx.settings;
    s.dataAchance = s.dataBchance = s.dataAincdec = s.dataBincdec = 1;
    s.endchance = s.endincdec = 1;
    computeDerivedValues(ctx);
  }

  std::string path(int x, int y) const { return cellPath(ctx, x, y); }
  std::string name(int x, int y) const { return cellFileName(ctx, x, y); }

  std::string plainWarrior(int x, int y, int lineCount) const {
    WarriorContent content;
    for (int i = 0; i < lineCount; ++i) {
      content.lines.push_back(i % 2 == 0 ? kLine1 : kLine2);
    }
    return warriorText(ctx, name(x, y), content);
  }

  // Breeds the winner in (wx, wy) over the loser in (3, 2); checks the
  // outcome and returns the result when the step completed.
  std::optional<EvolveResult> breed(int wx, int wy, int crossmode,
                                    Outcome expected) {
    ctx.settings.crossmode = static_cast<float>(crossmode);
    const std::string loserBefore = plainWarrior(3, 2, 3);
    spit(path(3, 2), loserBefore);
    MersenneRandom random(7);
    auto step = [&] {
      return evolveStep(ctx, random, children, name(wx, wy), path(wx, wy),
                        name(3, 2), path(3, 2));
    };
    std::optional<EvolveResult> result;
    if (expected == Outcome::kStop && crossmode == 0) {
      EXPECT_THROW(step(), FileError);
    } else if (expected == Outcome::kStop) {
      EXPECT_THROW(step(), GeneralError);
    } else {
      EXPECT_NO_THROW(result = step());
      const ParsedWarrior child = parseWarrior(slurp(path(3, 2)), name(3, 2));
      EXPECT_EQ(child.problem, "") << slurp(path(3, 2));
      EXPECT_LE(child.lines.size(), 5u);
    }
    if (!result) {
      EXPECT_EQ(slurp(path(3, 2)), loserBefore) << "loser touched";
    }
    return result;
  }

  TempDir dir;
  Context ctx;
  // The files themselves, read and written at once.
  DiskCells children{soupFilePath(ctx, kChildTempName)};
  DiskCells wins{soupFilePath(ctx, kWinnerTempName)};
};

// The number of lines of text that begin with prefix.
int countLines(const std::string& text, std::string_view prefix) {
  int count = 0;
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.next(line)) count += line.substr(0, prefix.size()) == prefix;
  return count;
}

// The lines of text without the win record lines.
std::vector<std::string> linesWithoutRecord(const std::string& text) {
  std::vector<std::string> out;
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.next(line)) {
    if (line.rfind(";wins ", 0) == 0 || line.rfind(";score ", 0) == 0) continue;
    out.emplace_back(line);
  }
  return out;
}

TEST(SoupHostileTest, HeaderReaderReadsWhatTheCellHolds) {
  for (const HostileCase& c : hostileCases()) {
    SCOPED_TRACE(c.name);
    HostileSoup fresh;
    c.put(fresh.ctx, fresh.path(2, 2));
    const WarriorHeader header = readWarriorHeader(fresh.ctx, 2, 2);
    EXPECT_EQ(header.length, c.length);
    EXPECT_EQ(header.origin, c.origin);
  }
}

TEST(SoupHostileTest, SoupMapShowsTheCellOrLeavesItBlank) {
  for (const HostileCase& c : hostileCases()) {
    SCOPED_TRACE(c.name);
    HostileSoup fresh;
    c.put(fresh.ctx, fresh.path(2, 2));
    FakeConsole console(25, 80);
    drawSoup(fresh.ctx, fresh.ctx, console);
    const std::string middle = std::string("| ") + c.glyph + "   |";
    EXPECT_EQ(console.screenText(),
              ".-----.\n"
              "|     |\n" +
                  middle +
                  "\n"
                  "|     |\n"
                  "|     |\n"
                  "|     |\n"
                  "`-----'\n");
    EXPECT_EQ(fresh.ctx.soupHasWarriors, c.glyph != ' ');
  }
}

TEST(SoupHostileTest, BreedingFromTheCellAsWinner) {
  for (const HostileCase& c : hostileCases()) {
    for (const int crossmode : {0, 4}) {
      SCOPED_TRACE(testing::Message()
                   << c.name << ", crossmode " << crossmode << ", expected "
                   << outcomeName(c.asWinner));
      HostileSoup fresh;
      c.put(fresh.ctx, fresh.path(2, 2));
      const auto result = fresh.breed(2, 2, crossmode, c.asWinner);
      if (result) {
        EXPECT_EQ(result->origin, c.origin);
      }
    }
  }
}

TEST(SoupHostileTest, BreedingWithTheCellAsMate) {
  for (const HostileCase& c : hostileCases()) {
    SCOPED_TRACE(testing::Message()
                 << c.name << ", expected " << outcomeName(c.asMate));
    HostileSoup fresh;
    // The hostile cell (2, 2) is the only neighbour of the winner in (2, 3),
    // and the winner has more lines than any hostile mate.
    spit(fresh.path(2, 3), fresh.plainWarrior(2, 3, 5));
    c.put(fresh.ctx, fresh.path(2, 2));
    fresh.ctx.settings.flipstart = 0;  // start from the mate
    const Outcome expected =
        c.asMate == Outcome::kNotChosen ? Outcome::kWhole : c.asMate;
    fresh.breed(2, 3, 4, expected);
    if (expected != Outcome::kWhole) continue;
    const ParsedWarrior child =
        parseWarrior(slurp(fresh.path(3, 2)), fresh.name(3, 2));
    const std::string parents = child.header.empty() ? "" : child.header[5];
    EXPECT_EQ(parents, c.asMate == Outcome::kNotChosen
                           ? ";parent 03_02.red"
                           : ";parents 03_02.red 02_02.red");
  }
}

TEST(SoupHostileTest, BreedingOverALoserCellThatIsADirectoryStops) {
  for (const int crossmode : {0, 4}) {
    SCOPED_TRACE(testing::Message() << "crossmode " << crossmode);
    HostileSoup fresh;
    fresh.ctx.settings.crossmode = static_cast<float>(crossmode);
    spit(fresh.path(2, 2), fresh.plainWarrior(2, 2, 3));
    fs::create_directory(fresh.path(3, 2));
    spit(fresh.path(3, 2) + "/inside.red", "kept\r\n");
    MersenneRandom random(7);
    auto step = [&] {
      evolveStep(fresh.ctx, random, fresh.children, fresh.name(2, 2),
                 fresh.path(2, 2), fresh.name(3, 2), fresh.path(3, 2));
    };
    if (crossmode == 0) {
      EXPECT_THROW(step(), FileError);
    } else {
      EXPECT_THROW(step(), GeneralError);
    }
    EXPECT_EQ(slurp(fresh.path(3, 2) + "/inside.red"), "kept\r\n");
    EXPECT_EQ(slurp(fresh.path(2, 2)), fresh.plainWarrior(2, 2, 3));
    std::vector<std::string> left;
    for (const auto& entry :
         fs::directory_iterator(fresh.ctx.settings.soupdir)) {
      left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"02_02.red", "02_03.red"}));
  }
}

TEST(SoupHostileTest, RecordingAWinOfTheCell) {
  for (const HostileCase& c : hostileCases()) {
    SCOPED_TRACE(testing::Message()
                 << c.name << ", expected " << outcomeName(c.recorded));
    HostileSoup fresh;
    c.put(fresh.ctx, fresh.path(2, 2));
    const std::string before = slurp(fresh.path(2, 2));
    const bool wasFile = fs::is_regular_file(fresh.path(2, 2));
    if (c.recorded == Outcome::kFileError) {
      EXPECT_THROW(recordWin(fresh.wins, fresh.path(2, 2), 120), FileError);
      EXPECT_EQ(slurp(fresh.path(2, 2)), before);
      EXPECT_EQ(fs::is_regular_file(fresh.path(2, 2)), wasFile);
      continue;
    }
    recordWin(fresh.wins, fresh.path(2, 2), 120);
    EXPECT_EQ(slurp(soupFilePath(fresh.ctx, "winner.tmp")), before);
    const std::string after = slurp(fresh.path(2, 2));
    EXPECT_EQ(linesWithoutRecord(after), linesWithoutRecord(before));
    EXPECT_EQ(countLines(after, ";wins "), 1) << after.substr(0, 300);
    EXPECT_EQ(countLines(after, ";score "), 1) << after.substr(0, 300);
    const WarriorHeader header = readWarriorHeaderFile(fresh.path(2, 2));
    EXPECT_EQ(header.length, c.length);
    EXPECT_EQ(header.origin, c.origin);
  }
}

}  // namespace
}  // namespace quillora
