// Fuzzes the settings file: its bytes are read both from memory and from a
// real file, validated, and, when validation passes, turned into the derived
// values, the command prefixes and random warrior lines, which must then be
// well formed.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/text_file.h"
#include "battle/command_lines.h"
#include "control/context.h"
#include "engine/random_warrior.h"
#include "fuzz_support.h"
#include "settings/settings_file.h"
#include "settings/settings_validation.h"
#include "soup/cell_naming.h"
#include "soup/warrior_format.h"

namespace {

using quillora::fuzz::check;

constexpr std::string_view kFatalLast =
    "Can't continue, fix INI file or remove to recreate.\n";

// A small deterministic generator, seeded from the input.
class SplitMix final : public quillora::RandomSource {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  float next() override {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The shift keeps the top 24 bits, which a float holds exactly, so the result is at least 0
    // and stays below 1: the largest is 16777215 / 16777216.
    return static_cast<float>(z >> 40) / static_cast<float>(1 << 24);
  }
  void seed(unsigned value) override { state_ = value; }

 private:
  std::uint64_t state_;
};

// Every value of the record, as text.
std::string fingerprint(const quillora::Settings& s) {
  // The bars mark where one string ends, so a character that moves to its neighbour still shows:
  // A|BC differs from AB|C.
  return quillora::defaultSettingsFileText(s) + s.instructions + "|" +
         s.modifiers + "|" + s.adrAmodes + "|" + s.adrBmodes;
}

// Expects settings that validateSettings has accepted. The derived values must be computed from
// the copy in ctx before ctx.stemLength is used.
void checkValidSettings(const quillora::Settings& settings,
                        std::string_view input) {
  quillora::Context ctx;
  ctx.settings = settings;
  quillora::computeDerivedValues(ctx);

  const int xsize = static_cast<int>(settings.xsize);
  const int ysize = static_cast<int>(settings.ysize);
  // A cell's file name is the stem and a four-character ending: 01_01.red has a stem of 5 and 9
  // characters in all.
  check(quillora::cellFileName(ctx, xsize, ysize).size() ==
            static_cast<std::size_t>(ctx.stemLength) + 4,
        "the last cell's name has the stem length", input);
  (void)quillora::buildViewCommand(settings);
  (void)quillora::buildBenchCommand(settings, "soup/01_01.red");

  // Each byte is mixed in by an exclusive or and a multiplication that wraps, so the same input
  // draws the same random values and a failure can be repeated.
  std::uint64_t seed = 1469598103934665603ULL;
  for (const char c : input) {
    seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  SplitMix random(seed);
  const int maxlen = static_cast<int>(settings.maxlen);
  for (int length = 0; length < 3; ++length) {
    // The remainder keeps the argument below maxlen, which must be at least 1 here: a maxlen of 1
    // gives 0, 0, 0 and a maxlen of 2 gives 0, 1, 0.
    const quillora::RedcodeLine line =
        quillora::randomRedcodeLine(ctx, random, length % maxlen);
    check(quillora::formatRedcodeLine(line).size() == 22,
          "a random line of valid tables has 22 characters", input);
  }
  const int start = quillora::randomStart(ctx, random, maxlen);
  check(start >= 0 && start < maxlen, "a random start lies in the warrior",
        input);
  const std::string tag = quillora::makeSpeciesTag(ctx, random);
  check(tag.size() == static_cast<std::size_t>(ctx.stemLength),
        "a random species tag has the stem length", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  quillora::Settings fromText;
  quillora::applySettingsText(input, fromText);

  // Starts from the same defaults as fromText, so a setting that the input leaves out compares
  // equal.
  quillora::Settings fromFile;
  quillora::fuzz::SilentConsole console;
  const std::string path = quillora::fuzz::scratchDir() + "/settings.ini";
  quillora::writeTextFile(path, input);
  quillora::readSettings(fromFile, console, path);
  check(fingerprint(fromFile) == fingerprint(fromText),
        "the file reads as its text", input);

  // readSettings was given this console too, so whatever it printed must go before validation's
  // own output is judged.
  console.clearTranscript();
  const bool valid = quillora::validateSettings(fromText, console);
  const std::string& said = console.transcript();
  const bool endsFatal = said.size() >= kFatalLast.size() &&
                         said.compare(said.size() - kFatalLast.size(),
                                      kFatalLast.size(), kFatalLast) == 0;
  // Fails both ways: on a refusal without the fatal line and on an acceptance that printed it
  // last.
  check(valid != endsFatal, "a refusal ends with the fatal line", input);
  if (valid) checkValidSettings(fromText, input);
  return 0;
}
