// Settings files as users and accidents make them: odd line ends, tabs,
// signs, exponents, trailing text, huge lines and binary junk. Each is read
// from a real file and validated; the screen must show exactly the reader's
// and validation's lines, and nothing may crash or hang.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_validation.h"
#include "testing/fake_console.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Ends the expected output of a fatal case. It carries its own line end, unlike the strings in
// messages.
constexpr const char* kCantContinue =
    "Can't continue, fix INI file or remove to recreate.\n";

// One settings file and what reading and then validating it must give. A message does not imply
// fatal: the vparms note is expected while validateSettings still returns true.
struct Case {
  const char* name;
  std::string content;
  // Needed in fatal cases too, because the reader prints it before validation runs. It is "80",
  // the default, where the file sets no coresize the reader recognises, and text because an
  // overflow prints as "Inf".
  std::string coresizeText;           // as printed after "coresize="
  std::vector<std::string> messages;  // validation's lines
  bool fatal;
  // Called after validation. The lambdas capture nothing, so they convert to this plain pointer.
  void (*check)(const Settings& s);  // further checks, may be null
};

// Takes the size because a string built from the pointer alone would end at the first NUL. It must
// match the literal: "coresize 100", two NULs and CR LF are 12 + 2 + 2 = 16 bytes.
std::string bytes(const char* data, std::size_t size) {
  return std::string(data, size);
}

TEST(SettingsHostilityTest, ReadsAndValidatesHostileFiles) {
  // 1048576 letters. The token table case uses 1048574 instead: with the space the reader appends,
  // that makes 1048575, a whole number of three-character modifier tokens, so the length alone
  // does not explain the spacing message.
  const std::string megabyte(1 << 20, 'x');
  // A key ends at a space and only spaces are trimmed, so a tab or byte order mark joined to
  // coresize makes an unknown key and 80 stays, whereas a tab after the number merely ends it.
  // Numbers are read as far as they go: 12abc gives 12, abc and --5 give 0. The byte order mark is
  // a literal of its own because the c of coresize would otherwise be read as another hex digit of
  // the escape.
  const std::vector<Case> cases = {
      {"LF-only line ends",
       "coresize 100\nrounds 5\nvparms -v 111\n",
       "100",
       {},
       false,
       [](const Settings& s) {
         EXPECT_EQ(s.rounds, 5);
         EXPECT_EQ(s.vparms, "-v 111");
       }},
      {"CR-only line ends",
       "coresize 100\rrounds 0\rxsize 7\r",
       "100",
       {"Bad rounds"},
       true,
       [](const Settings& s) { EXPECT_EQ(s.xsize, 7); }},
      {"mixed line ends and no final one",
       "coresize 90\r\nrounds 3\ncycles 400\rprocesses 41",
       "90",
       {},
       false,
       [](const Settings& s) {
         EXPECT_EQ(s.rounds, 3);
         EXPECT_EQ(s.cycles, 400);
         // Would still be the default 80 if a lone CR did not end the cycles line, or if a last
         // line without a line end were dropped.
         EXPECT_EQ(s.processes, 41);
       }},
      {"blank lines between CR LF",
       "\r\n\r\n\n\r\rcoresize 64\r\n\r\n",
       "64",
       {},
       false,
       nullptr},
      {"tab instead of a space", "coresize\t100\r\n", "80", {}, false, nullptr},
      {"tab before the key", "\tcoresize 100\r\n", "80", {}, false, nullptr},
      {"tab after the value",
       "coresize 100\t\t;size\r\n",
       "100",
       {},
       false,
       nullptr},
      {"tab in a text",
       "soupdir \tsoup\r\n",
       "80",
       {},
       false,
       [](const Settings& s) { EXPECT_EQ(s.soupdir, "\tsoup"); }},
      {"plus sign", "coresize +100\r\n", "100", {}, false, nullptr},
      {"minus sign",
       "coresize -100\r\n",
       "-100",
       {"Bad coresize"},
       true,
       nullptr},
      {"double sign", "coresize --5\r\n", "0", {"Bad coresize"}, true, nullptr},
      {"negative zero chance", "deletechance -0\r\n", "80", {}, false, nullptr},
      {"exponent",
       "coresize 8.192E3\r\ncycles 1e3\r\n",
       "8192",
       {},
       false,
       [](const Settings& s) { EXPECT_EQ(s.cycles, 1000); }},
      {"exponent out of range",
       "cycles 1e6\r\n",
       "80",
       {"Bad cycles"},
       true,
       nullptr},
      {"overflowing exponent",
       "coresize 1e999\r\n",
       "Inf",
       {"Bad coresize"},
       true,
       nullptr},
      {"underflowing exponent",
       "xsize 1e-999\r\n",
       "80",
       {"Bad xsize"},
       true,
       nullptr},
      {"trailing text",
       "coresize 8000 cells\r\nrounds 12abc\r\n",
       "8000",
       {},
       false,
       [](const Settings& s) { EXPECT_EQ(s.rounds, 12); }},
      {"no number", "coresize abc\r\n", "0", {"Bad coresize"}, true, nullptr},
      {"a 1 MB text",
       "pmars " + megabyte + "\r\ncoresize 100\r\n",
       "100",
       {},
       false,
       [](const Settings& s) {
         EXPECT_EQ(s.pmars.size(), std::size_t{1} << 20);
       }},
      {"a 1 MB number",
       "coresize " + std::string(1 << 20, '9') + "\r\n",
       "Inf",
       {"Bad coresize"},
       true,
       nullptr},
      {"a 1 MB key", megabyte + "\r\n", "80", {}, false, nullptr},
      {"a 1 MB comment",
       ";" + megabyte + "\ncoresize 50",
       "50",
       {},
       false,
       nullptr},
      {"a 1 MB token table",
       "modifiers " + std::string((1 << 20) - 2, 'a'),
       "80",
       {"Spacing of modifiers string(s) incorrect"},
       true,
       nullptr},
      {"a file of NUL bytes",
       std::string(4096, '\0'),
       "80",
       {},
       false,
       nullptr},
      {"NUL after a number",
       bytes("coresize 100\0\0\r\n", 16),
       "100",
       {},
       false,
       nullptr},
      {"NUL in vparms",
       bytes("vparms -v 564\0x", 15),
       "80",
       {"Note: invalid -v setting in vparms"},
       false,
       nullptr},
      {"invalid UTF-8",
       "\xff\xfe coresize 100\r\nauthorline \xc3\x28\x80\r\n",
       "80",
       {},
       false,
       [](const Settings& s) { EXPECT_EQ(s.authorline, "\xc3\x28\x80"); }},
      {"byte order mark before the key",
       "\xef\xbb\xbf"
       "coresize 100\r\n",
       "80",
       {},
       false,
       nullptr},
      {"empty file", "", "80", {}, false, nullptr},
      {"only comments",
       "; coresize 100\r\n;\r\n   ;x\r\n",
       "80",
       {},
       false,
       nullptr},
      {"emptied texts",
       "pmars\r\nsoupdir   \r\nbenchdir ;\r\n",
       "80",
       {"No pmars specified", "No soupdir specified", "No benchdir specified"},
       true,
       nullptr},
  };
  for (const Case& c : cases) {
    // A new folder, console and settings record for each case, so that no value or message carries
    // over to the next.
    TempDir dir;
    const std::string path = dir.file("quillora.ini");
    spit(path, c.content);
    FakeConsole console;
    Settings s;
    readSettings(s, console, path);
    const bool ok = validateSettings(s, console);
    std::string expected =
        "Reading INI file... coresize=" + c.coresizeText + "\n";
    // The order counts: the reader's line, then the messages as validation prints them, then the
    // closing line.
    for (const std::string& m : c.messages) expected += m + "\n";
    if (c.fatal) expected += kCantContinue;
    // The messages; the indented lines under them give their causes.
    std::string messages;
    std::istringstream lines(console.transcript());
    for (std::string line; std::getline(lines, line);) {
      // Only lines starting with two spaces are left out. getline has removed the line end, so it
      // is put back to match expected.
      if (line.rfind("  ", 0) != 0) messages += line + "\n";
    }
    EXPECT_EQ(messages, expected) << c.name;
    EXPECT_EQ(ok, !c.fatal) << c.name;
    if (c.check != nullptr) c.check(s);
    // For the empty file this also shows that it is not taken for a missing one and filled with
    // the defaults.
    EXPECT_EQ(slurp(path), c.content) << c.name;  // never rewritten
  }
}

TEST(SettingsHostilityTest, ManyLinesKeepTheLastValue) {
  std::string content;
  for (int i = 1; i <= 100000; ++i) {
    // The last i is 100000 and 100000 % 1000 is 0, so the last line sets 40. The first sets 41 and
    // the last but one 1039, so a reader that kept either would be noticed.
    content += "coresize " + std::to_string(40 + i % 1000) + "\r\n";
  }
  content += "instructions dat\r\n";
  for (int i = 0; i < 10000; ++i) content += "instructions mov\r\n";
  TempDir dir;
  spit(dir.file("quillora.ini"), content);
  FakeConsole console;
  Settings s;
  readSettings(s, console, dir.file("quillora.ini"));
  EXPECT_EQ(console.transcript(), "Reading INI file... coresize=40\n");
  // One dat and 10000 mov, each three letters and the appended space: 10001 tokens of 4
  // characters, 40004 in all. Anything left of the default table would make it longer.
  EXPECT_EQ(s.instructions.size(), 4u * 10001);
  EXPECT_EQ(s.instructions.substr(0, 8), "dat mov ");
}

}  // namespace
}  // namespace quillora
