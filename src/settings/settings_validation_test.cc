/*
 * Runs validateSettings on default settings with a few values changed and compares the console
 * transcript and the result with what is expected. Most tests go through runCases: validate
 * applies settings file lines to fresh defaults and drops the indented cause lines, and printed
 * builds the transcript that the listed messages should give. Where a value must reach validation
 * exactly as written, the test sets the field itself instead of going through the file reader.
 * Messages are compared as one text, so a missing, extra or reordered message fails the case. The
 * tables rely on the defaults being valid, since a default that was refused would add messages to
 * nearly every case.
 */
#include "settings/settings_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_keys.h"
#include "testing/fake_console.h"

namespace quillora {
namespace {

// Must match the closing line of validateSettings character for character.
constexpr const char* kCantContinue =
    "Can't continue, fix INI file or remove to recreate.";

struct Outcome {
  bool ok;
  std::string printed;
};

// The transcript without the indented lines that give a message's cause.
std::string messagesOnly(const std::string& transcript) {
  std::string out;
  std::size_t start = 0;
  while (start < transcript.size()) {
    // Each line of the transcript must end with a newline: without one, end is npos, end + 1 wraps
    // to 0 and the loop starts over.
    const std::size_t end = transcript.find('\n', start);
    // The length end + 1 - start takes the newline along, so the kept lines join up again
    // unchanged.
    const std::string line = transcript.substr(start, end + 1 - start);
    // Searching backwards from position 0 can match only at the start of the line, so this tests
    // for the indent that Checker::fatalIf puts before a cause.
    if (line.rfind("  ", 0) != 0) out += line;
    start = end + 1;
  }
  return out;
}

// Validates the defaults overridden by the lines of a settings file; the
// messages as printed, without their causes unless withCauses.
Outcome validate(const std::string& settingsText, Settings* out = nullptr,
                 bool withCauses = false) {
  Settings s;
  applySettingsText(settingsText, s);
  FakeConsole console;
  const bool ok = validateSettings(s, console);
  // Copied after validation, so the caller sees the maxpmlen and screenlines that were filled in,
  // even when validation failed.
  if (out != nullptr) *out = s;
  return {ok, withCauses ? console.transcript()
                         : messagesOnly(console.transcript())};
}

// The transcript expected for messages: each on a line, and the closing line
// when one of them is fatal.
std::string printed(const std::vector<std::string>& messages, bool fatal) {
  std::string out;
  for (const std::string& m : messages) out += m + "\n";
  if (fatal) out += std::string(kCantContinue) + "\n";
  return out;
}

TEST(ValidateSettingsTest, DefaultsPassAndGetTheirEffectiveValues) {
  Settings s;
  FakeConsole console;
  EXPECT_TRUE(validateSettings(s, console));
  EXPECT_EQ(console.transcript(), "");
  // Not given, maxpmlen is 0 and takes maxlen, which is 5; screenlines becomes ysize + 3, here 21
  // + 3.
  EXPECT_EQ(s.maxpmlen, 5);
  EXPECT_EQ(s.screenlines, 24);

  // The text written as the default settings file must also read back into settings that pass
  // without a note.
  Settings fromFile;
  FakeConsole quiet;
  applySettingsText(defaultSettingsFileText(Settings{}), fromFile);
  EXPECT_TRUE(validateSettings(fromFile, quiet));
  EXPECT_EQ(quiet.transcript(), "");
}

// text is only pointed to, so the string behind it must live until runCases returns.
struct Case {
  const char* text;                   // settings file lines
  std::vector<std::string> messages;  // printed, in order
  bool fatal;
};

// Each case starts from fresh defaults, so none depends on the one before. The settings text is
// added to a failure to tell which row it was.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Outcome outcome = validate(c.text);
    EXPECT_EQ(outcome.printed, printed(c.messages, c.fatal)) << c.text;
    EXPECT_EQ(outcome.ok, !c.fatal) << c.text;
  }
}

// Some rows bring more than the message of their own key, because limits depend on each other.
// With maxlen 0, maxpmlen is filled with 0 as well, so both are below 1, and minstartsize has an
// upper bound of 0. With maxpmlen -1 the default maxlen of 5 is too large, but minstartsize is
// measured against maxlen and passes. The rows with a size of 999 or 1000 turn displaysoup off,
// which keeps the screen note out of the result. "coresize abc" is read as 0 and so falls below
// 40.
TEST(ValidateSettingsTest, WholeNumberRangesAcceptTheirBoundsOnly) {
  runCases({
      {"coresize 40", {}, false},
      {"coresize 8192", {}, false},
      {"coresize 39", {"Bad coresize"}, true},
      {"coresize 8193", {"Bad coresize"}, true},
      {"coresize 100.5", {"Bad coresize"}, true},
      {"coresize abc", {"Bad coresize"}, true},
      {"processes 40", {}, false},
      {"processes 8192", {}, false},
      {"processes 39", {"Bad processes"}, true},
      {"processes 8193", {"Bad processes"}, true},
      {"processes 80.25", {"Bad processes"}, true},
      {"cycles 40", {}, false},
      {"cycles 100000", {}, false},
      {"cycles 39", {"Bad cycles"}, true},
      {"cycles 100001", {"Bad cycles"}, true},
      {"cycles 800.5", {"Bad cycles"}, true},
      {"rounds 1", {}, false},
      {"rounds 1666", {}, false},
      {"rounds 0", {"Bad rounds"}, true},
      {"rounds 1667", {"Bad rounds"}, true},
      {"rounds 1.5", {"Bad rounds"}, true},
      {"maxpmlen 1\nmaxlen 1", {}, false},
      {"maxpmlen 1000", {}, false},
      {"maxpmlen 1001", {"Bad maxpmlen"}, true},
      {"maxpmlen -1", {"Bad maxpmlen", "Bad maxlen"}, true},
      {"maxpmlen 5.5", {"Bad maxpmlen"}, true},
      {"maxlen 5\nmaxpmlen 5", {}, false},
      {"maxlen 10\nmaxpmlen 5", {"Bad maxlen"}, true},
      {"maxlen 2.5\nmaxpmlen 5", {"Bad maxlen"}, true},
      {"maxlen 0", {"Bad maxpmlen", "Bad maxlen", "Bad minstartsize"}, true},
      {"minstartsize 5", {}, false},
      {"minstartsize 6", {"Bad minstartsize"}, true},
      {"minstartsize 0", {"Bad minstartsize"}, true},
      {"minstartsize 1.5", {"Bad minstartsize"}, true},
      {"xsize 3", {}, false},
      {"xsize 2", {"Bad xsize"}, true},
      {"xsize 999\ndisplaysoup no", {}, false},
      {"xsize 1000\ndisplaysoup no", {"Bad xsize"}, true},
      {"xsize 10.5", {"Bad xsize"}, true},
      {"ysize 3", {}, false},
      {"ysize 2", {"Bad ysize"}, true},
      {"ysize 999\ndisplaysoup no", {}, false},
      {"ysize 1000\ndisplaysoup no", {"Bad ysize"}, true},
      {"ysize 10.5", {"Bad ysize"}, true},
      {"colorshift 0", {}, false},
      {"colorshift 14", {}, false},
      {"colorshift 15", {"Bad colorshift"}, true},
      {"colorshift -1", {"Bad colorshift"}, true},
      {"colorshift 0.5", {"Bad colorshift"}, true},
      {"textcolor 1", {}, false},
      {"textcolor 15", {}, false},
      {"textcolor 0", {"Bad textcolor"}, true},
      {"textcolor 16", {"Bad textcolor"}, true},
      {"textcolor 2.5", {"Bad textcolor"}, true},
      {"crossmode 0", {}, false},
      {"crossmode 4", {}, false},
      {"crossmode 5", {"Bad crossmode"}, true},
      {"crossmode -1", {"Bad crossmode"}, true},
      {"crossmode 1.5", {"Bad crossmode"}, true},
      {"randomtagrange 1", {}, false},
      {"randomtagrange 1000000", {}, false},
      {"randomtagrange 0", {"Bad randomtagrange"}, true},
      {"randomtagrange 1.5", {"Bad randomtagrange"}, true},
  });
}

// colormethod stands here as the contrast: it is compared with 0, 1 and 2 exactly, so 1.5 is
// refused although it lies between allowed values.
TEST(ValidateSettingsTest, FractionalRangesAcceptFractions) {
  runCases({
      {"mintestscore 0", {}, false},
      {"mintestscore 300", {}, false},
      {"mintestscore 150.5", {}, false},
      {"mintestscore -0.5", {"Bad mintestscore"}, true},
      {"mintestscore 300.5", {"Bad mintestscore"}, true},
      {"specieschanges 0", {}, false},
      {"specieschanges 100", {}, false},
      {"specieschanges 2.5", {}, false},
      {"specieschanges -1", {"Bad specieschanges"}, true},
      {"specieschanges 100.5", {"Bad specieschanges"}, true},
      {"colormethod 0", {}, false},
      {"colormethod 1", {}, false},
      {"colormethod 1.5", {"Bad colormethod"}, true},
      {"colormethod 3", {"Bad colormethod"}, true},
      {"colormethod -1", {"Bad colormethod"}, true},
  });
}

// The first sixteen keys are checked in a loop over one table and the three flip keys by calls of
// their own, but the limits are the same.
TEST(ValidateSettingsTest, EveryChanceAcceptsZeroToOne) {
  const char* const chances[] = {
      "deletechance", "insertchance",   "duplinechance", "instchance",
      "modchance",    "modeAchance",    "dataAchance",   "dataAincdec",
      "dataAsmall",   "modeBchance",    "dataBchance",   "dataBincdec",
      "dataBsmall",   "endchance",      "endincdec",     "end0chance",
      "flipstart",    "flipitemchance", "fliplinechance"};
  for (const char* key : chances) {
    const std::string k(key);
    // The strings made here live until the end of the whole runCases statement, so the pointers
    // kept in the cases stay valid while they are used.
    runCases({
        {(k + " 0").c_str(), {}, false},
        {(k + " 1").c_str(), {}, false},
        {(k + " .75").c_str(), {}, false},
        {(k + " 1.01").c_str(), {"Bad " + k}, true},
        {(k + " -0.01").c_str(), {"Bad " + k}, true},
    });
  }
}

// Near 8192 neighbouring floats are about 0.001 apart, so 8192.0001 is stored as 8192. Near 300
// the step is about 0.00003 and 300.00001 is stored as 300. In the same way 40.000001 becomes 40
// and so counts as whole.
TEST(ValidateSettingsTest, ComparesSinglePrecisionValues) {
  // Each of these is out of range as a decimal but rounds onto the bound in
  // single precision.
  runCases({
      {"deletechance 1.00000001", {}, false},
      {"coresize 8192.0001", {}, false},
      {"mintestscore 300.00001", {}, false},
      {"cycles 40.000001", {}, false},
  });
}

TEST(ValidateSettingsTest, EmptyTextsAreFatal) {
  const struct {
    const char* key;
    const char* message;
  } texts[] = {
      {"pmars", "No pmars specified"},
      {"soupdir", "No soupdir specified"},
      {"deletefile", "No deletefile specified"},
      {"tempbase", "No tempbase specified"},
      {"redcodeline", "No redcodeline specified"},
      {"authorline", "No authorline specified"},
      {"versionline", "No versionline specified"},
      {"testwarrior", "No testwarrior specified"},
      {"pmarsv", "No pmarsv specified"},
      {"benchdir", "No benchdir specified"},
  };
  for (const auto& t : texts) {
    // A line with the key alone leaves the text empty.
    runCases({{t.key, {t.message}, true}});
    // Blanks are not empty.
    Settings s;
    // Sets the field through the key table, without the file reader. Each key listed must be in
    // the table as a text key, or the pointer used here would be null.
    s.*(findSettingKey(t.key)->text) = " ";
    FakeConsole console;
    EXPECT_TRUE(validateSettings(s, console)) << t.key;
    EXPECT_EQ(console.transcript(), "") << t.key;
  }
  // These three texts may be empty without a message.
  runCases({{"listprog\nbenchmask\nbenchprog\nvparms -v 564", {}, false}});
}

// The default ysize is 21, so a screenlines of 20 leaves room for 17 rows and brings the note,
// while 24 leaves exactly 21. With ysize 46 or 47 screenlines is filled in to fit, so only the
// fixed limit of 46 decides. The note does not depend on the fatal checks: xsize 1000 brings both
// messages.
TEST(ValidateSettingsTest, ScreenSizeNote) {
  Settings s;
  runCases({
      {"screenlines 20", {"Note: size exceeds screen"}, false},
      {"screenlines 24", {}, false},
      {"screenlines 20\ndisplaysoup no", {}, false},
      {"xsize 78", {"Note: size exceeds screen"}, false},
      {"xsize 78\ndisplaysoup no", {}, false},
      {"ysize 46", {}, false},
      {"ysize 47", {"Note: size exceeds screen"}, false},
      {"xsize 1000", {"Bad xsize", "Note: size exceeds screen"}, true},
  });
  // 10 + 3 is 13, below the least value of 22; 40 + 3 is 43 and stays.
  validate("ysize 10", &s);
  EXPECT_EQ(s.screenlines, 22);
  validate("ysize 40", &s);
  EXPECT_EQ(s.screenlines, 43);
  validate("screenlines 20", &s);
  EXPECT_EQ(s.screenlines, 20);
  // Only 0 means that the value is to be filled in; a negative one is kept as given.
  validate("screenlines -5", &s);
  EXPECT_EQ(s.screenlines, -5);
}

// maxlen 2000 is copied to maxpmlen, which then exceeds 1000. maxlen itself passes, because its
// limit is now 2000, so there is one message and not two.
TEST(ValidateSettingsTest, MaxpmlenZeroTakesMaxlen) {
  Settings s;
  const Outcome outcome = validate("maxlen 2000", &s);
  EXPECT_EQ(s.maxpmlen, 2000);
  EXPECT_EQ(outcome.printed, printed({"Bad maxpmlen"}, true));
  validate("maxlen 7", &s);
  EXPECT_EQ(s.maxpmlen, 7);
  validate("maxlen 7\nmaxpmlen 9", &s);
  EXPECT_EQ(s.maxpmlen, 9);
}

// Only the first "-v " counts, which is why "-v 564 -v x" passes and "-v x -v 564" does not. "-v
// 5640" fails because a digit stands where the blank should follow, "-v  564" because its second
// blank takes the place of the first digit. "x-v" counts as a -v, since the search does not ask
// what comes before it, whereas "-v564" lacks the blank and counts as none.
TEST(ValidateSettingsTest, VparmsNotes) {
  const char* const kNoV = "Note: no -v in vparms specified";
  const char* const kInvalid = "Note: invalid -v setting in vparms";
  const struct {
    std::string vparms;
    const char* note;  // null when none
  } cases[] = {
      {"-v 564", nullptr},
      {"-v 000", nullptr},
      {"-s 5 -v 123 -f", nullptr},
      {"-v 564 -v x", nullptr},
      {"-v 56", kInvalid},
      {"-v 5640", kInvalid},
      {"-v  564", kInvalid},
      {"-v 56x", kInvalid},
      {"-v", kInvalid},
      {"x-v", kInvalid},
      {"-v x -v 564", kInvalid},
      {"-V 564", kNoV},
      {"", kNoV},
      {"   ", kNoV},
      {"-v564", kNoV},
  };
  for (const auto& c : cases) {
    Settings s;
    // Set directly, so that the blanks in the cases reach validation unchanged.
    s.vparms = c.vparms;
    FakeConsole console;
    EXPECT_TRUE(validateSettings(s, console)) << c.vparms;
    EXPECT_EQ(console.transcript(),
              c.note == nullptr ? "" : std::string(c.note) + "\n")
        << c.vparms;
  }
}

// The notes look at the size alone, so 2500.5 is refused for its fraction and still gets the note
// on ties. 1e9 passes with a note, as there is no upper limit.
TEST(ValidateSettingsTest, BenchroundsLimitsAndNotes) {
  const char* const kTies = "Note: high benchrounds may truncate ties";
  const char* const kIndividual =
      "Note: high benchrounds may truncate individual results";
  runCases({
      {"benchrounds 1", {}, false},
      {"benchrounds 1999", {}, false},
      {"benchrounds 2000", {kTies}, false},
      {"benchrounds 3333", {kTies}, false},
      {"benchrounds 3334", {kIndividual}, false},
      {"benchrounds 1e9", {kIndividual}, false},
      {"benchrounds 0", {"Bad benchrounds"}, true},
      {"benchrounds -5", {"Bad benchrounds"}, true},
      {"benchrounds 2.5", {"Bad benchrounds"}, true},
      {"benchrounds 2500.5", {"Bad benchrounds", kTies}, true},
  });
}

// The table that is checked ends in a blank the line does not show: "adrAmodes #$" is checked as
// "#$ ". So "splxmov mov" has 12 characters, a good length for tokens of 4, and only the x in 4th
// place is wrong. "spl  mov" comes to 9 characters, and the second blank shifts the v into 8th
// place, so both messages appear.
TEST(ValidateSettingsTest, TokenTables) {
  runCases({
      {"instructions spl mov\ninstructions dat", {}, false},
      {"instructions", {"Bad instructions string(s)"}, true},
      {"instructions splx",
       {"Bad instructions string(s)",
        "Spacing of instructions string(s) incorrect"},
       true},
      {"instructions spl  mov",
       {"Bad instructions string(s)",
        "Spacing of instructions string(s) incorrect"},
       true},
      {"instructions splxmov mov",
       {"Spacing of instructions string(s) incorrect"},
       true},
      {"modifiers ab ba", {}, false},
      {"modifiers i f",
       {"Bad modifier string(s)", "Spacing of modifiers string(s) incorrect"},
       true},
      {"modifiers abcde", {"Spacing of modifiers string(s) incorrect"}, true},
      {"modifiers", {"Bad modifier string(s)"}, true},
      {"adrAmodes #$",
       {"Bad adrAmodes string(s)", "Spacing of adrAmodes string(s) incorrect"},
       true},
      {"adrAmodes # $", {}, false},
      {"adrAmodes", {"Bad adrAmodes string(s)"}, true},
      {"adrBmodes #$",
       {"Bad adrBmodes string(s)", "Spacing of adrBmodes string(s) incorrect"},
       true},
      {"adrBmodes #$@", {"Spacing of adrBmodes string(s) incorrect"}, true},
  });
  // A table shorter than one token has no place where a blank is due, so the length message must
  // come without the one on spacing.
  for (const char* key :
       {"instructions", "modifiers", "adrAmodes", "adrBmodes"}) {
    Settings s;
    s.*(findSettingKey(key)->text) = "";
    FakeConsole console;
    EXPECT_FALSE(validateSettings(s, console)) << key;
    EXPECT_EQ(console.transcript().find("Spacing"), std::string::npos) << key;
  }
}

// Under each fatal message of a bad value, indented, the value read and the
// values allowed; the message itself stays as it is.
TEST(ValidateSettingsTest, NamesTheValueAndWhatIsAllowedUnderTheMessage) {
  // The cause shows the value as it was read, not as it was typed: "abc" appears as 0. The
  // adrAmodes row also covers the singular "1 character" and the ending in "2nd", which only
  // tables of width 2 use.
  const struct {
    const char* text;
    std::string printed;
  } cases[] = {
      {"coresize 100.5",
       "Bad coresize\n  coresize 100.5: allowed is a whole number from 40 to "
       "8192\n"},
      {"coresize abc",
       "Bad coresize\n  coresize 0: allowed is a whole number from 40 to "
       "8192\n"},
      {"maxlen 10\nmaxpmlen 5",
       "Bad maxlen\n  maxlen 10: allowed is a whole number from 1 to maxpmlen "
       "(5)\n"},
      {"mintestscore 300.5",
       "Bad mintestscore\n  mintestscore 300.5: allowed is a number from 0 to "
       "300\n"},
      {"dataAincdec -.01",
       "Bad dataAincdec\n  dataAincdec -.01: allowed is a number from 0 to "
       "1\n"},
      {"colormethod 1.5",
       "Bad colormethod\n  colormethod 1.5: allowed is 0, 1 or 2\n"},
      {"benchrounds 0",
       "Bad benchrounds\n  benchrounds 0: allowed is a whole number from 1 "
       "up\n"},
      {"adrAmodes #$",
       "Bad adrAmodes string(s)\n  adrAmodes \"#$ \" has 3 characters: "
       "allowed is a length of 2, 4, 6, ...\n"
       "Spacing of adrAmodes string(s) incorrect\n  adrAmodes \"#$ \": every "
       "token is 1 character and a blank, so every 2nd character must be a "
       "blank\n"},
      // Notes and empty texts say all there is to say.
      {"pmars", "No pmars specified\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = validate(c.text, nullptr, true);
    // Every case in this table is fatal, so the closing line is always expected.
    EXPECT_EQ(outcome.printed, c.printed + kCantContinue + "\n") << c.text;
  }
}

// The lines are given in a different order from the checks, which shows that the messages follow
// validateSettings and not the file. Notes stand among the fatal messages at the place of their
// check. The second case has notes only, so it succeeds and the closing line is absent.
TEST(ValidateSettingsTest, ReportsEveryProblemInTableOrder) {
  runCases({
      {"specieschanges 101\n"
       "pmars\n"
       "crossmode 9\n"
       "vparms -V\n"
       "xsize 100\n"
       "deletechance 2\n"
       "end0chance -1\n"
       "adrBmodes ##\n"
       "benchrounds 5000\n"
       "coresize 1\n",
       {"No pmars specified", "Bad coresize", "Note: size exceeds screen",
        "Note: no -v in vparms specified",
        "Note: high benchrounds may truncate individual results",
        "Bad adrBmodes string(s)", "Spacing of adrBmodes string(s) incorrect",
        "Bad deletechance", "Bad end0chance", "Bad crossmode",
        "Bad specieschanges"},
       true},
      {"xsize 100\nvparms x\nbenchrounds 2000",
       {"Note: size exceeds screen", "Note: no -v in vparms specified",
        "Note: high benchrounds may truncate ties"},
       false},
  });
}

}  // namespace
}  // namespace quillora
