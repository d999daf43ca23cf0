/*
 * Chooses the set of warriors that the hall's scores are measured against and puts a score in
 * relation to that set. chooseHallYardstick settles on a folder, checks its bred-for file against
 * the current settings and falls back to the benchmark folder of the settings when it does not
 * fit. The chosen folder's opponents, rounds and, where usable, member scores are then gathered
 * into a HallYardstick. From these, against() makes the text that entries are compared by, and
 * standing() ranks a score among the members.
 */
#include "hall/hall_yardstick.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "base/number_text.h"
#include "base/text_file.h"
#include "tools/bench_opponents.h"

namespace quillora {
namespace {

constexpr const char* kAllWarriors = "*.red";

// The "key value" lines of a small settings text; "#" starts a comment.
std::map<std::string, std::string> keyValues(const std::string& text) {
  // A line with a key but no value is skipped, and a repeated key keeps its last value. "coresize
  // 80 # small" gives "coresize" with "80".
  std::map<std::string, std::string> values;
  LineCursor lines(text);
  std::string_view line;
  while (lines.next(line)) {
    line = trimSpaces(line.substr(0, line.find('#')));
    const std::size_t blank = line.find_first_of(" \t");
    if (line.empty() || blank == std::string_view::npos) continue;
    values[std::string(line.substr(0, blank))] =
        std::string(trimSpaces(line.substr(blank)));
  }
  return values;
}

// The bred-for settings as one phrase: "coresize 80, maxlen 5, ...".
std::string bredForPhrase(const std::string& text) {
  // Keeps the text's own order, which a map from keyValues would lose by sorting the keys.
  std::string phrase;
  LineCursor lines(text);
  std::string_view line;
  while (lines.next(line)) {
    line = trimSpaces(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    if (!phrase.empty()) phrase += ", ";
    phrase += line;
  }
  return phrase;
}

// Normalizing comes first so that "sets/nano/." becomes "sets/nano/"; the trailing slash leaves no
// file name, and the parent path then gives "nano".
std::string folderName(const std::string& dir) {
  std::filesystem::path path(dir);
  path = path.lexically_normal();
  if (!path.has_filename()) path = path.parent_path();
  return path.filename().string();
}

// The members' scores of the set in dir, ascending, iff its scores file was
// measured with these rounds and names exactly the opponents.
std::vector<float> memberScores(const std::string& dir,
                                const std::vector<std::string>& opponents,
                                float rounds) {
  std::string text;
  if (!readTextFile(dir + "/" + kMemberScoresFileName, text)) return {};
  std::set<std::string> names;
  // The scores file names members without their folder, so the opponents' paths are cut down to
  // match.
  for (const std::string& path : opponents) {
    names.insert(std::filesystem::path(path).filename().string());
  }
  std::vector<float> scores;
  bool roundsMatch = false;
  for (const auto& [key, value] : keyValues(text)) {
    if (key == "rounds") {
      // Compared as numbers, so the way the count is written does not matter. Without a "rounds"
      // line the flag stays false and no scores are used.
      roundsMatch = readNumber(value) == rounds;
    } else if (names.erase(key) == 1) {
      scores.push_back(readNumber(value));
    }
  }
  // A name still in the set is an opponent without a score. A ranking over part of the set would
  // mislead, so none is given.
  if (!roundsMatch || !names.empty()) return {};
  // standing() searches by halves and takes the last score as the strongest, so both rest on this
  // order.
  std::sort(scores.begin(), scores.end());
  return scores;
}

HallYardstick yardstickOf(const std::string& dir, const std::string& mask,
                          const Settings& s) {
  HallYardstick y;
  y.dir = dir;
  y.mask = mask;
  y.opponents = listBenchOpponents(dir, mask);
  y.rounds = s.benchrounds;
  // With benchfixed at 0 the scores stay empty, and standing() then has nothing to say.
  if (s.benchfixed != 0)
    y.memberScores = memberScores(dir, y.opponents, y.rounds);
  return y;
}

}  // namespace

// Entries carry this text and the view compares it as a whole, so a change of wording makes
// earlier entries count as measured against another set. The usual mask is left out: "nanozoo (163
// warriors), 250 rounds".
std::string HallYardstick::against() const {
  std::string name = folderName(dir);
  if (mask != kAllWarriors) name += "/" + mask;
  return name + " (" + std::to_string(opponents.size()) + " warriors), " +
         numberTextBare(rounds) + " rounds";
}

std::string HallYardstick::standing(float score) const {
  if (memberScores.empty()) return "";
  // Counts the members strictly below the score, so a tie is not a win. With members at 90, 120
  // and 150, a score of 120 is better than 1 of 3, and 160 is better than all 3 and 10 above the
  // strongest.
  const auto below =
      std::lower_bound(memberScores.begin(), memberScores.end(), score) -
      memberScores.begin();
  const std::string count = std::to_string(memberScores.size());
  if (static_cast<std::size_t>(below) < memberScores.size()) {
    return "better than " + std::to_string(below) + " of " + count +
           " set members";
  }
  // Past every member the count stands still: the margin over the
  // strongest keeps moving as the hall's best grows.
  return "better than all " + count + " set members, " +
         numberTextBare(score - memberScores.back()) + " above the strongest";
}

bool bredForSettings(const std::string& bredForText, const Settings& s) {
  const std::map<std::string, std::string> values = keyValues(bredForText);
  const std::pair<const char*, float> wanted[] = {{"coresize", s.coresize},
                                                  {"maxlen", s.maxpmlen},
                                                  {"processes", s.processes},
                                                  {"cycles", s.cycles},
                                                  {"mindistance", s.maxpmlen}};
  // A missing key fails like a different value does, so an empty text fits no settings; further
  // keys in the text are not looked at.
  for (const auto& [key, value] : wanted) {
    const auto found = values.find(key);
    if (found == values.end() || readNumber(found->second) != value) {
      return false;
    }
  }
  return true;
}

HallYardstick chooseHallYardstick(const ProgramContext& ctx,
                                  const std::string& hallBench) {
  const Settings& s = ctx.settings;
  const std::string wanted = hallBench.empty() ? kBroadSetName : hallBench;
  const std::string dir = benchDirectory(wanted, ctx.dataDirs);
  std::error_code error;
  // The error code keeps an unreadable path from throwing; it counts as not found.
  const bool found = std::filesystem::is_directory(dir, error);
  std::string bredFor;
  const bool hasBredFor =
      found && readTextFile(dir + "/" + kBredForFileName, bredFor);
  std::string why;
  // A missing folder is a reason to fall back only when no set was asked for by name. A folder
  // without a bred-for file is taken as it is.
  if (!found && hallBench.empty()) {
    why = std::string("no ") + kBroadSetName + " set found";
  } else if (hasBredFor && !bredForSettings(bredFor, s)) {
    why = folderName(dir) + " was bred for " + bredForPhrase(bredFor);
  }
  if (why.empty()) return yardstickOf(dir, kAllWarriors, s);
  HallYardstick fallback =
      yardstickOf(benchDirectory(s.benchdir, ctx.dataDirs), s.benchmask, s);
  // Made after the fallback is filled in, because against() counts its opponents. The note is set
  // only on this way out.
  fallback.note =
      "Hall of fame measures against " + fallback.against() + ": " + why;
  return fallback;
}

}  // namespace quillora
