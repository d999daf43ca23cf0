/*
 * Pins down how the settings file is written, parsed and applied, from a single line up to the
 * round trip through a real file. The default text is held once as a literal with LF line ends and
 * turned into the CR LF bytes the writer must produce; those bytes are later read back over a
 * fresh record. The parsing tests work on strings in memory, while the reading and writing tests
 * use a temporary directory and a fake console, whose transcript shows which path readSettings
 * took. Where whole records are compared, the expected one starts from Settings{} and changes just
 * the fields a case should touch, so a stray change elsewhere fails too.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "testing/fake_console.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// The default settings file as the user sees it; every line ends in CR LF on
// disk.
constexpr const char* kDefaultFileLines =
    R"(; This is the settings file for Quillora 1.1a
; pmars parameters...
pmars           pmars          ;path\name of pmars binary
coresize        80             ;size of core
processes       80             ;how many processes are allowed
cycles          800            ;how many cycles to run per round
rounds          100            ;how many rounds to run per battle
maxlen          5              ;maximum evolved warrior length
maxpmlen        0              ;-l -d numbers (0=same as maxlen)
doublefixed     no             ;if yes then do double-fixed battles
; file/start parameters...
soupdir         soup           ;name of directory to put warriors in
deletefile      DeleteMe       ;name of file to delete to stop
tempbase        qltemp         ;base name for temp files
redcodeline     redcode        ;redcode comment line
authorline      anonymous      ;author comment line
versionline     Quillora 1.1a  ;strategy Evolved by line (use to track parms)
minstartsize    1              ;minimum instructions for new warriors
testnew         no             ;if yes test new warriors
testwarrior     test.red       ;name of warrior to test new warriors against
mintestscore    150            ;minimum score to pass the new warrior
; soup/display/benchmark parameters...
xsize           77             ;number of warriors in X-dimension
ysize           21             ;number of warriors in Y-dimension
displaysoup     yes            ;if yes then show the soup and user interface
screenlines     0              ;number of lines for listings (0=auto)
colormethod     2              ;0=color by size 1=by origin 2=by species
colorshift      0              ;to offset colors if needed
textcolor       2              ;color used for border and stat text
pmarsv          pmarsv         ;path\name of pmarsv program
vparms          -v 564         ;rounds and display parms for pmarsv
listprog                       ;path\name of external list program
benchdir        nanotest       ;directory containing test warriors
benchmask       *.red          ;filemask for benchmark warriors
benchrounds     250            ;number of rounds for benchmark battles
benchfixed      yes            ;if yes then use fixed sequence for benchmark
benchprog                      ;path\name of external benchmark program
; redcode strings... maintain field structure...
instructions    spl spl spl spl spl spl spl spl
instructions    mov mov mov mov mov mov mov mov
instructions    djn djn djn djn dat jmp jmn jmz
instructions    sne seq add sub mul div mod
modifiers       i  i  i  f  x  a  b  ab ba
adrAmodes       # $ @ * < > { }
adrBmodes       # $ @ * < > { }
; mutation parameters...
deletechance    .02           ;chance of deleting a line
insertchance    .02           ;chance of inserting a line
duplinechance   .1            ;chance of inserted line being previous
instchance      .02           ;chance of changing an instruction
modchance       .03           ;chance of changing a modifier
modeAchance     .03           ;chance of changing A-field mode
dataAchance     .05           ;chance of changing A-field data
dataAincdec     .5            ;chance of inc/dec A-field data
dataAsmall      .3            ;chance of using small A-field number
modeBchance     .03           ;chance of changing B-field mode
dataBchance     .05           ;chance of changing B-field data
dataBincdec     .5            ;chance of inc/dec B-field data
dataBsmall      .3            ;chance of using small B-field number
endchance       .05           ;chance of changing end number
endincdec       .5            ;chance of inc/dec end number
end0chance      .5            ;chance of using end 0
; crossover/species parameters...
crossmode       1              ;0=none 1=species 2=origin 3=size 4=any
attraction      yes            ;if yes pick surrounding mate with most wins
flipstart       .5            ;chance of starting with winning warrior
flipitemchance  .07           ;chance of flipping per item
fliplinechance  .25           ;chance of flipping per line
randomspecies   no             ;if yes then use random numbers for species tag
randomtagrange  20             ;range of each number in random species tags
specieschanges  5              ;percent instruction changes for same species
; end of parameters)"
    "\n";

// Puts a CR in front of every LF and copies all other bytes, so "a\nb\n" becomes "a\r\nb\r\n". The
// input must have bare LF line ends: a text that already holds CR LF would come out with two CRs
// per line.
std::string withCrLf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The literal above is the single source for both the writing test and the round trip, so a change
// to the default file has to be made there as well as in the writer.
std::string expectedDefaultFile() { return withCrLf(kDefaultFileLines); }

// The built-in defaults with the instructions table that the default file
// holds (eight "spl" slots instead of seven).
Settings defaultsReadBackFromFile() {
  // Starts from the built-in defaults and replaces one field. The four rows hold 8 + 8 + 8 + 7
  // tokens of three letters, each followed by one space, which makes 31 * 4 = 124 characters. The
  // space that ends each row stands for the one appended per line when the file is read; without
  // it the last token of a row would run into the next row.
  Settings s;
  s.instructions =
      "spl spl spl spl spl spl spl spl "
      "mov mov mov mov mov mov mov mov "
      "djn djn djn djn dat jmp jmn jmz "
      "sne seq add sub mul div mod ";
  return s;
}

// Compares raw bytes, so column padding, comment texts and line ends all count, not just the
// values. The record is a plain Settings{}, because the expected text spells out the built-in
// values.
TEST(DefaultSettingsFileTest, IsByteForByteTheDocumentedFile) {
  TempDir dir;
  FakeConsole console;
  writeDefaultSettingsFile(Settings{}, console, dir.file("quillora.ini"));
  const std::string written = slurp(dir.file("quillora.ini"));
  EXPECT_EQ(written, expectedDefaultFile());
  // Checks the line count apart from the literal, so that adding or dropping a line in both the
  // writer and the literal still fails here until the documented 72 is changed as well.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 72);
  EXPECT_EQ(console.transcript(), "Creating default INI file (coresize=80)\n");
}

// Sets values that differ from the defaults and looks for the resulting lines. The padding after a
// value is fixed and does not shrink for longer values: coresize 8000 is followed by the same 13
// spaces as 80, so its comment moves two columns to the right. A minus sign takes the column
// before the first digit, which is why maxlen has nine spaces before -3 where coresize has eight
// before 8000, and a fraction loses its leading zero, so 0.125 is written as .125.
TEST(DefaultSettingsFileTest, SettingLinesTakeTheirValuesFromTheRecord) {
  Settings s;
  s.coresize = 8000;
  s.maxlen = -3;
  // 0.125 is a power of two and therefore exact in a float, so the printed digits don't depend on
  // how a rounded value would be shown.
  s.deletechance = 0.125f;
  s.displaysoup = 0;
  s.doublefixed = 1;
  s.versionline = "mine";
  s.listprog = "lister";
  s.instructions = "dat ";
  const std::string text = defaultSettingsFileText(s);
  const std::vector<std::string> lines = {
      "coresize        8000             ;size of core\r\n",
      "maxlen         -3              ;maximum evolved warrior length\r\n",
      "deletechance    .125           ;chance of deleting a line\r\n",
      "displaysoup     no             ;if yes then show the soup and user "
      "interface\r\n",
      "doublefixed     yes            ;if yes then do double-fixed battles\r\n",
      "versionline     mine  ;strategy Evolved by line (use to track "
      "parms)\r\n",
      "listprog        lister               ;path\\name of external list "
      "program\r\n",
      // The token tables are fixed texts, whatever the record holds.
      "instructions    spl spl spl spl spl spl spl spl\r\n",
  };
  // Each line is searched for on its own, so this loop does not check the order of the lines; the
  // byte-for-byte test does that. The CR LF inside each expected string makes sure that nothing
  // follows the comment text.
  for (const std::string& line : lines) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  FakeConsole console;
  TempDir dir;
  writeDefaultSettingsFile(s, console, dir.file("quillora.ini"));
  EXPECT_EQ(console.transcript(),
            "Creating default INI file (coresize=8000)\n");
}

// Uses a regular file where the path needs a directory. Opening such a path fails whatever rights
// the user running the test has, which would not hold for a directory made read-only, since a
// privileged user can still write there.
TEST(DefaultSettingsFileTest, AFileThatCannotBeCreatedIsAFileError) {
  TempDir dir;
  spit(dir.file("plain"), "x");
  FakeConsole console;
  EXPECT_THROW(writeDefaultSettingsFile(Settings{}, console,
                                        dir.file("plain/quillora.ini")),
               FileError);
  // The file standing in the way must keep its content after the failed attempt.
  EXPECT_EQ(slurp(dir.file("plain")), "x");
}

// Covers the first-run path: the file is created from the record as it stands, not from the
// built-in defaults, and the record is not read back. With coresize at 123 both the message and
// the file must show 123, where a writer using fresh defaults would show 80.
TEST(ReadSettingsTest, AMissingFileIsWrittenAndTheRecordStaysAsItWas) {
  TempDir dir;
  const std::string path = dir.file("quillora.ini");
  FakeConsole first;
  Settings s;
  s.coresize = 123;  // what the record holds is what the file gets
  readSettings(s, first, path);
  Settings expected;
  expected.coresize = 123;
  EXPECT_EQ(s, expected);
  EXPECT_EQ(first.transcript(), "Creating default INI file (coresize=123)\n");
  EXPECT_NE(slurp(path).find("coresize        123"), std::string::npos);
}

// Calls readSettings twice on one path: the first call finds no file and creates it, the second
// parses it. The two results differ on purpose. The first leaves the built-in instructions table
// of 120 characters alone, while the second replaces it with the file's table of 124, one token
// and its space longer.
TEST(ReadSettingsTest, TheDefaultFileReadsBackAsTheDefaults) {
  TempDir dir;
  const std::string path = dir.file("quillora.ini");
  FakeConsole first;
  Settings builtIn;
  readSettings(builtIn, first, path);
  EXPECT_EQ(builtIn, Settings{});
  EXPECT_EQ(Settings{}.instructions.size(), 120u);

  // A new console and a new record keep the first call's message and values out of the checks on
  // the second call.
  FakeConsole second;
  Settings s;
  readSettings(s, second, path);
  EXPECT_EQ(second.transcript(), "Reading INI file... coresize=80\n");
  EXPECT_EQ(second.rowText(1), "Reading INI file... coresize=80");
  EXPECT_EQ(s, defaultsReadBackFromFile());
  EXPECT_EQ(s.instructions.size(), 124u);
  EXPECT_EQ(slurp(path), expectedDefaultFile());  // reading never writes
}

// Exercises the overload without a path, which depends on the working directory of the process.
// The guard lives in an inner block, so it ends before the temporary directory that was declared
// outside it.
TEST(ReadSettingsTest, WorksOnTheSettingsFileOfTheCurrentDirectory) {
  TempDir dir;
  FakeConsole first;
  FakeConsole second;
  Settings a;
  Settings b;
  {
    const ScopedCurrentDirectory inDir(dir.path());
    readSettings(a, first);
    // Replaces the file the first call has just created, using a relative name. The 400 seen by
    // the second call proves that the reader opens this very name in the current directory.
    spit("quillora.ini", "coresize 400\n");
    readSettings(b, second);
  }
  EXPECT_EQ(first.transcript(), "Creating default INI file (coresize=80)\n");
  EXPECT_EQ(second.transcript(), "Reading INI file... coresize=400\n");
  EXPECT_EQ(b.coresize, 400);
}

// Each case puts something at the path that is not a readable regular file, and readSettings must
// throw instead of taking it for a missing file. An open that fails is not enough to tell the two
// apart: opening a dangling link reports "no such file", just like an empty path. A pipe is a trap
// of another kind, as a plain blocking open for reading would wait for a writer and hang the test.
TEST(ReadSettingsTest, AFileThatExistsButCannotBeReadIsNeverOverwritten) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"directory",
       [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"dangling link",
       [](const std::string& p) {
         std::filesystem::create_symlink(p + ".gone", p);
       }},
      {"link loop",
       [](const std::string& p) { std::filesystem::create_symlink(p, p); }},
      {"pipe",
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.file("quillora.ini");
    c.make(path);
    FakeConsole console;
    Settings s;
    EXPECT_THROW(readSettings(s, console, path), FileError) << c.name;
    // An empty transcript means the error came before either the "Reading" or the "Creating"
    // message was printed.
    EXPECT_EQ(console.transcript(), "") << c.name;
    EXPECT_EQ(s, Settings{}) << c.name;
    // Creating a file through the dangling link would make its target appear under this name. The
    // other cases never use the name, so the check matters for that one.
    EXPECT_FALSE(std::filesystem::exists(path + ".gone")) << c.name;
    // symlink_status looks at the link itself and not at what it points to, so a link that had
    // been replaced by a regular file would be noticed.
    EXPECT_NE(std::filesystem::symlink_status(path).type(),
              std::filesystem::file_type::regular)
        << c.name;
  }
}

// With the parent directory absent the file counts as missing, so the default file is attempted
// and that attempt throws. The "Creating" message is already on the console by then, unlike in the
// cases above, where nothing is printed.
TEST(ReadSettingsTest, AMissingFileInADirectoryThatCannotHoldItIsAFileError) {
  TempDir dir;
  FakeConsole console;
  Settings s;
  EXPECT_THROW(readSettings(s, console, dir.file("gone/quillora.ini")),
               FileError);
  EXPECT_EQ(console.transcript(), "Creating default INI file (coresize=80)\n");
}

// The space is the only separator. "vparms    -v  564   " loses its outer spaces and those between
// key and value but keeps the two inside the value, giving "-v  564". A tab or "=" is an ordinary
// character, so "coresize\t100" and "coresize=100" are each one long key with an empty value.
TEST(SettingLineTest, SplitsKeyAndValue) {
  struct Case {
    std::string line;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"coresize        80             ;size of core", "coresize", "80"},
      {"listprog                       ;path\\name of external list program",
       "listprog", ""},
      {"vparms -v 564", "vparms", "-v 564"},
      {"vparms    -v  564   ", "vparms", "-v  564"},
      {"", "", ""},
      {"      ", "", ""},
      {";coresize 100", "", ""},
      {"  ; anything", "", ""},
      {"coresize=100", "coresize=100", ""},
      {"coresize\t100", "coresize\t100", ""},
      {"\tcoresize 100", "\tcoresize", "100"},
      {"coresize 100\t", "coresize", "100\t"},
      {"  benchprog  ", "benchprog", ""},
      {"a b;c;d", "a", "b"},
      {"key ;", "key", ""},
  };
  for (const Case& c : cases) {
    const SettingLine parsed = parseSettingLine(c.line);
    EXPECT_EQ(parsed.key, c.key) << c.line;
    EXPECT_EQ(parsed.value, c.value) << c.line;
  }
}

// Shows how each kind of field turns text into a value. A number is read from the longest numeric
// start, so "-1.5e2x" gives -150, and text without one gives 0 rather than keeping the default. A
// yes/no field is 1 for exactly "yes" in any letter case and 0 for all else, including "1" and
// "yes please". Keys, in contrast, must match in case: "CoreSize" and "maxLen" change nothing.
TEST(ApplySettingsTextTest, AppliesPairsByKind) {
  struct Case {
    const char* text;
    void (*expect)(Settings& s);  // turns the defaults into the expected record
  };
  const Case cases[] = {
      {"CoreSize 100\ncoresize=100\ncoresize\t100\n", [](Settings&) {}},
      {"coresize 8000 cells", [](Settings& s) { s.coresize = 8000; }},
      {"coresize abc", [](Settings& s) { s.coresize = 0; }},
      {"coresize", [](Settings& s) { s.coresize = 0; }},
      {"coresize 100\ncoresize 200", [](Settings& s) { s.coresize = 200; }},
      {"coresize -1.5e2x", [](Settings& s) { s.coresize = -150; }},
      {"coresize +90", [](Settings& s) { s.coresize = 90; }},
      {"displaysoup YES", [](Settings&) {}},
      {"displaysoup y", [](Settings& s) { s.displaysoup = 0; }},
      {"displaysoup 1", [](Settings& s) { s.displaysoup = 0; }},
      {"displaysoup", [](Settings& s) { s.displaysoup = 0; }},
      {"testnew yEs", [](Settings& s) { s.testnew = 1; }},
      {"testnew yes please", [](Settings&) {}},
      {"benchprog", [](Settings&) {}},
      {"benchmask ;only a comment", [](Settings& s) { s.benchmask = ""; }},
      {"versionline   my  own  ",
       [](Settings& s) { s.versionline = "my  own"; }},
      {"instructions spl mov\ninstructions dat",
       [](Settings& s) { s.instructions = "spl mov dat "; }},
      {"instructions",
       [](Settings& s) { s.instructions = std::string(1, ' '); }},
      {"adrAmodes #$", [](Settings& s) { s.adrAmodes = "#$ "; }},
      {"modifiers a\nadrBmodes #\nmodifiers b",
       [](Settings& s) {
         // Whether a table has been started is tracked per table: the adrBmodes line between the
         // two modifiers lines must not make the second one replace "a ".
         s.modifiers = "a b ";
         s.adrBmodes = "# ";
       }},
      {";coresize 100\n  ; anything\n\n   \n", [](Settings&) {}},
      {"unknownkey 5\nmaxLen 7", [](Settings&) {}},
  };
  for (const Case& c : cases) {
    Settings s;
    applySettingsText(c.text, s);
    Settings expected;
    c.expect(expected);
    EXPECT_EQ(s, expected) << c.text;
  }
}

// Gives each key a value of its own, so that a key wired to the wrong field shows up as a wrong
// value there.
TEST(ApplySettingsTextTest, EveryKeySetsItsOwnField) {
  std::string text;
  const char* const textKeys[] = {
      "pmars",      "soupdir",     "deletefile",  "tempbase", "redcodeline",
      "authorline", "versionline", "testwarrior", "pmarsv",   "vparms",
      "listprog",   "benchdir",    "benchmask",   "benchprog"};
  for (const char* key : textKeys)
    text += std::string(key) + " t-" + key + "\n";
  const char* const numberKeys[] = {
      "coresize",      "processes",      "cycles",         "rounds",
      "maxpmlen",      "maxlen",         "minstartsize",   "mintestscore",
      "xsize",         "ysize",          "screenlines",    "colormethod",
      "colorshift",    "textcolor",      "benchrounds",    "deletechance",
      "insertchance",  "duplinechance",  "instchance",     "modchance",
      "modeAchance",   "dataAchance",    "dataAincdec",    "dataAsmall",
      "modeBchance",   "dataBchance",    "dataBincdec",    "dataBsmall",
      "endchance",     "endincdec",      "end0chance",     "crossmode",
      "flipstart",     "flipitemchance", "fliplinechance", "randomtagrange",
      "specieschanges"};
  // Values are handed out in array order, from coresize 1000 to specieschanges 1036, and the
  // checks below repeat them. A key inserted in the middle of the array shifts every number after
  // it. Whole numbers of this size are exact in a float, so comparing for equality is sound, and
  // the chances accept them because applying a text does no range check.
  int n = 1000;
  for (const char* key : numberKeys) {
    text += std::string(key) + " " + std::to_string(n++) + "\n";
  }
  // The yes/no defaults flipped.
  text +=
      "doublefixed yes\ntestnew yes\ndisplaysoup no\nbenchfixed no\n"
      "attraction no\nrandomspecies yes\n";
  text += "instructions i1\nmodifiers m1\nadrAmodes a1\nadrBmodes b1\n";

  Settings s;
  applySettingsText(text, s);
  EXPECT_EQ(s.pmars, "t-pmars");
  EXPECT_EQ(s.soupdir, "t-soupdir");
  EXPECT_EQ(s.deletefile, "t-deletefile");
  EXPECT_EQ(s.tempbase, "t-tempbase");
  EXPECT_EQ(s.redcodeline, "t-redcodeline");
  EXPECT_EQ(s.authorline, "t-authorline");
  EXPECT_EQ(s.versionline, "t-versionline");
  EXPECT_EQ(s.testwarrior, "t-testwarrior");
  EXPECT_EQ(s.pmarsv, "t-pmarsv");
  EXPECT_EQ(s.vparms, "t-vparms");
  EXPECT_EQ(s.listprog, "t-listprog");
  EXPECT_EQ(s.benchdir, "t-benchdir");
  EXPECT_EQ(s.benchmask, "t-benchmask");
  EXPECT_EQ(s.benchprog, "t-benchprog");
  EXPECT_EQ(s.coresize, 1000);
  EXPECT_EQ(s.processes, 1001);
  EXPECT_EQ(s.cycles, 1002);
  EXPECT_EQ(s.rounds, 1003);
  EXPECT_EQ(s.maxpmlen, 1004);
  EXPECT_EQ(s.maxlen, 1005);
  EXPECT_EQ(s.minstartsize, 1006);
  EXPECT_EQ(s.mintestscore, 1007);
  EXPECT_EQ(s.xsize, 1008);
  EXPECT_EQ(s.ysize, 1009);
  EXPECT_EQ(s.screenlines, 1010);
  EXPECT_EQ(s.colormethod, 1011);
  EXPECT_EQ(s.colorshift, 1012);
  EXPECT_EQ(s.textcolor, 1013);
  EXPECT_EQ(s.benchrounds, 1014);
  EXPECT_EQ(s.deletechance, 1015);
  EXPECT_EQ(s.insertchance, 1016);
  EXPECT_EQ(s.duplinechance, 1017);
  EXPECT_EQ(s.instchance, 1018);
  EXPECT_EQ(s.modchance, 1019);
  EXPECT_EQ(s.modeAchance, 1020);
  EXPECT_EQ(s.dataAchance, 1021);
  EXPECT_EQ(s.dataAincdec, 1022);
  EXPECT_EQ(s.dataAsmall, 1023);
  EXPECT_EQ(s.modeBchance, 1024);
  EXPECT_EQ(s.dataBchance, 1025);
  EXPECT_EQ(s.dataBincdec, 1026);
  EXPECT_EQ(s.dataBsmall, 1027);
  EXPECT_EQ(s.endchance, 1028);
  EXPECT_EQ(s.endincdec, 1029);
  EXPECT_EQ(s.end0chance, 1030);
  EXPECT_EQ(s.crossmode, 1031);
  EXPECT_EQ(s.flipstart, 1032);
  EXPECT_EQ(s.flipitemchance, 1033);
  EXPECT_EQ(s.fliplinechance, 1034);
  EXPECT_EQ(s.randomtagrange, 1035);
  EXPECT_EQ(s.specieschanges, 1036);
  // Each flag was set to the opposite of its default, since a key that was ignored would otherwise
  // go unnoticed.
  EXPECT_EQ(s.doublefixed, 1);
  EXPECT_EQ(s.testnew, 1);
  EXPECT_EQ(s.displaysoup, 0);
  EXPECT_EQ(s.benchfixed, 0);
  EXPECT_EQ(s.attraction, 0);
  EXPECT_EQ(s.randomspecies, 1);
  EXPECT_EQ(s.instructions, "i1 ");
  EXPECT_EQ(s.modifiers, "m1 ");
  EXPECT_EQ(s.adrAmodes, "a1 ");
  EXPECT_EQ(s.adrBmodes, "b1 ");
}

}  // namespace
}  // namespace quillora
