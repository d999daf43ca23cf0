/*
 * Fills in the two settings that may be left at 0, then checks the settings one after another and
 * prints each problem as it is met. A Checker carries the console and the fatal flag through the
 * whole pass: fatalIf, whole and range can raise the flag, while noteIf only prints. No check
 * stops the ones after it, so a single start shows all the problems found. The filling must come
 * first, because later checks use maxpmlen and screenlines as limits. At the end the flag decides
 * whether the closing line is printed and what the caller gets back.
 */
#include "settings/settings_validation.h"

#include <cmath>
#include <string>
#include <string_view>

#include "base/number_text.h"

namespace quillora {
namespace {

// NaN is never whole, since it compares unequal even to itself.
bool isWhole(float v) { return v == std::trunc(v); }

// True iff v is not a whole number from low to high. Written so that NaN
// counts as out of range.
bool badWhole(float v, float low, float high) {
  // 100.5 lies within 40 to 8192, but std::trunc makes it 100, so isWhole fails and the value is
  // bad.
  return !(v >= low && v <= high && isWhole(v));
}

// True iff v lies outside low to high, fractions allowed.
bool badRange(float v, float low, float high) {
  return !(v >= low && v <= high);
}

// "coresize 100.5: allowed is a whole number from 40 to 8192".
std::string wholeCause(std::string_view key, float v, const std::string& low,
                       const std::string& high) {
  return std::string(key) + " " + numberTextBare(v) +
         ": allowed is a whole number from " + low + " to " + high;
}
// For bounds that are fixed numbers; the overload above takes texts, so that a bound can name
// another setting, as in "maxpmlen (5)".
std::string wholeCause(std::string_view key, float v, float low, float high) {
  return wholeCause(key, v, numberTextBare(low), numberTextBare(high));
}

// "mintestscore 301: allowed is a number from 0 to 300".
std::string rangeCause(std::string_view key, float v, float low, float high) {
  return std::string(key) + " " + numberTextBare(v) +
         ": allowed is a number from " + numberTextBare(low) + " to " +
         numberTextBare(high);
}

// Collects the problems in the order they are found.
class Checker {
 public:
  explicit Checker(Console& console) : console_(console) {}

  // cause, when given, goes on a line of its own under the message,
  // indented: what the setting holds and what it may hold.
  void fatalIf(bool problem, std::string_view message,
               const std::string& cause = "") {
    // The caller has built cause by now, problem or not, so building it must work for good values
    // too.
    if (!problem) return;
    console_.print(message, true);
    if (!cause.empty()) console_.print("  " + cause, true);
    fatal_ = true;
  }
  void noteIf(bool problem, std::string_view message) {
    if (problem) console_.print(message, true);
  }
  // "Bad KEY" and its cause unless v is a whole number from low to high.
  void whole(std::string_view key, float v, float low, float high) {
    fatalIf(badWhole(v, low, high), "Bad " + std::string(key),
            wholeCause(key, v, low, high));
  }
  // "Bad KEY" and its cause unless v lies from low to high.
  void range(std::string_view key, float v, float low, float high) {
    fatalIf(badRange(v, low, high), "Bad " + std::string(key),
            rangeCause(key, v, low, high));
  }
  bool fatal() const { return fatal_; }

 private:
  Console& console_;
  // Once true it stays true: a good value checked later must not hide an earlier fatal one.
  bool fatal_ = false;
};

// The quotes make a blank at the end of the value visible, as in adrAmodes "#$ ".
std::string textCause(std::string_view key, const std::string& value) {
  return std::string(key) + " \"" + value + "\"";
}

// Compares directly, because std::isdigit must not be given a negative char.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True iff some character at positions width, 2 * width, ... (counting
// from 1) of table is not a space.
bool badSpacing(const std::string& table, std::size_t width) {
  // With width 4 this looks at indexes 3, 7, 11 and so on; an unfinished token at the end is left
  // to the length check in checkTable.
  for (std::size_t pos = width; pos <= table.size(); pos += width) {
    if (table[pos - 1] != ' ') return true;
  }
  return false;
}

// Length and spacing are judged apart, so one table can bring two messages: "#$ " with width 2 has
// 3 characters, and its 2nd is "$" instead of a blank.
void checkTable(Checker& check, std::string_view key, const std::string& table,
                std::size_t width, std::string_view badMessage,
                std::string_view spacingMessage) {
  const std::string every = std::to_string(width);
  // The test for an empty table is needed because 0 % width is 0, which would pass as a good
  // length.
  check.fatalIf(table.empty() || table.size() % width != 0, badMessage,
                textCause(key, table) + " has " + std::to_string(table.size()) +
                    " characters: allowed is a length of " + every + ", " +
                    std::to_string(2 * width) + ", " +
                    std::to_string(3 * width) + ", ...");
  check.fatalIf(
      table.size() >= width && badSpacing(table, width), spacingMessage,
      textCause(key, table) + ": every token is " + std::to_string(width - 1) +
          (width == 2 ? " character" : " characters") +
          " and a blank, so every " + every +
          (width == 2   ? "nd"
           : width == 3 ? "rd"
                        : "th") +
          " character must be a blank");
}

// Judges the first "-v " only: exactly three digits and then a blank must follow it. Whatever it
// finds is a note, so vparms alone never stops the start.
void checkVparms(Checker& check, const std::string& vparms) {
  // The added blank lets a "-v" at the very end be found, and closes a value at the end: "-v 564"
  // has 6 characters, so extended[6] is the added blank.
  const std::string extended = vparms + " ";
  const std::size_t p = extended.find("-v ");
  check.noteIf(p == std::string::npos, "Note: no -v in vparms specified");
  if (p == std::string::npos) return;
  // The size must be tested before the index is used: for "-v 56" p + 6 is 6, which is already the
  // size of extended.
  bool invalid = p + 6 >= extended.size() || extended[p + 6] != ' ';
  for (std::size_t i = p + 3; i <= p + 5; ++i) {
    if (i >= vparms.size() || !isDigit(vparms[i])) invalid = true;
  }
  check.noteIf(invalid, "Note: invalid -v setting in vparms");
}

}  // namespace

// Writes the filled-in values to s even when it then returns false.
bool validateSettings(Settings& s, Console& console) {
  if (s.maxpmlen == 0) s.maxpmlen = s.maxlen;
  if (s.screenlines == 0) {
    // A ysize of 21 gives 24 lines; a ysize of 10 gives 13, which is raised to 22.
    s.screenlines = s.ysize + 3;
    if (s.screenlines < 22) s.screenlines = 22;
  }

  Checker check(console);
  check.fatalIf(s.pmars.empty(), "No pmars specified");
  check.whole("coresize", s.coresize, 40, 8192);
  check.whole("processes", s.processes, 40, 8192);
  check.whole("cycles", s.cycles, 40, 100000);
  check.whole("rounds", s.rounds, 1, 1666);
  check.whole("maxpmlen", s.maxpmlen, 1, 1000);
  // The upper bound is itself a setting and is used even if it was just refused: a maxpmlen of -1
  // makes a maxlen of 5 bad too.
  check.fatalIf(badWhole(s.maxlen, 1, s.maxpmlen), "Bad maxlen",
                wholeCause("maxlen", s.maxlen, "1",
                           "maxpmlen (" + numberTextBare(s.maxpmlen) + ")"));
  check.fatalIf(s.soupdir.empty(), "No soupdir specified");
  check.fatalIf(s.deletefile.empty(), "No deletefile specified");
  check.fatalIf(s.tempbase.empty(), "No tempbase specified");
  check.fatalIf(s.redcodeline.empty(), "No redcodeline specified");
  check.fatalIf(s.authorline.empty(), "No authorline specified");
  check.fatalIf(s.versionline.empty(), "No versionline specified");
  check.fatalIf(badWhole(s.minstartsize, 1, s.maxlen), "Bad minstartsize",
                wholeCause("minstartsize", s.minstartsize, "1",
                           "maxlen (" + numberTextBare(s.maxlen) + ")"));
  check.fatalIf(s.testwarrior.empty(), "No testwarrior specified");
  check.range("mintestscore", s.mintestscore, 0, 300);
  check.whole("xsize", s.xsize, 3, 999);
  check.whole("ysize", s.ysize, 3, 999);
  // A screenlines filled in above is at least ysize + 3, so the last condition can hold only for a
  // value that was given.
  check.noteIf(s.displaysoup != 0 && (s.xsize > 77 || s.ysize > 46 ||
                                      s.ysize > s.screenlines - 3),
               "Note: size exceeds screen");
  check.fatalIf(s.colormethod != 0 && s.colormethod != 1 && s.colormethod != 2,
                "Bad colormethod",
                "colormethod " + numberTextBare(s.colormethod) +
                    ": allowed is 0, 1 or 2");
  check.whole("colorshift", s.colorshift, 0, 14);
  check.whole("textcolor", s.textcolor, 1, 15);
  check.fatalIf(s.pmarsv.empty(), "No pmarsv specified");
  checkVparms(check, s.vparms);
  check.fatalIf(s.benchdir.empty(), "No benchdir specified");
  // There is no upper bound, so Checker::whole does not fit here.
  check.fatalIf(!(s.benchrounds >= 1 && isWhole(s.benchrounds)),
                "Bad benchrounds",
                "benchrounds " + numberTextBare(s.benchrounds) +
                    ": allowed is a whole number from 1 up");
  // For whole values at most one of the two notes applies: 2000 to 3333 gets this one, 3334 and up
  // the next.
  check.noteIf(s.benchrounds > 1999 && s.benchrounds < 3334,
               "Note: high benchrounds may truncate ties");
  check.noteIf(s.benchrounds > 3333,
               "Note: high benchrounds may truncate individual results");
  checkTable(check, "instructions", s.instructions, 4,
             "Bad instructions string(s)",
             "Spacing of instructions string(s) incorrect");
  checkTable(check, "modifiers", s.modifiers, 3, "Bad modifier string(s)",
             "Spacing of modifiers string(s) incorrect");
  checkTable(check, "adrAmodes", s.adrAmodes, 2, "Bad adrAmodes string(s)",
             "Spacing of adrAmodes string(s) incorrect");
  checkTable(check, "adrBmodes", s.adrBmodes, 2, "Bad adrBmodes string(s)",
             "Spacing of adrBmodes string(s) incorrect");

  // The order of the rows is the order of the messages.
  const struct {
    std::string_view key;
    float value;
  } chances[] = {
      {"deletechance", s.deletechance},   {"insertchance", s.insertchance},
      {"duplinechance", s.duplinechance}, {"instchance", s.instchance},
      {"modchance", s.modchance},         {"modeAchance", s.modeAchance},
      {"dataAchance", s.dataAchance},     {"dataAincdec", s.dataAincdec},
      {"dataAsmall", s.dataAsmall},       {"modeBchance", s.modeBchance},
      {"dataBchance", s.dataBchance},     {"dataBincdec", s.dataBincdec},
      {"dataBsmall", s.dataBsmall},       {"endchance", s.endchance},
      {"endincdec", s.endincdec},         {"end0chance", s.end0chance},
  };
  for (const auto& chance : chances) {
    check.range(chance.key, chance.value, 0, 1);
  }

  check.whole("crossmode", s.crossmode, 0, 4);
  check.range("flipstart", s.flipstart, 0, 1);
  check.range("flipitemchance", s.flipitemchance, 0, 1);
  check.range("fliplinechance", s.fliplinechance, 0, 1);
  check.fatalIf(!(s.randomtagrange >= 1 && isWhole(s.randomtagrange)),
                "Bad randomtagrange",
                "randomtagrange " + numberTextBare(s.randomtagrange) +
                    ": allowed is a whole number from 1 up");
  check.range("specieschanges", s.specieschanges, 0, 100);

  if (check.fatal()) {
    console.print("Can't continue, fix INI file or remove to recreate.", true);
  }
  return !check.fatal();
}

}  // namespace quillora
