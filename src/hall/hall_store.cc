/*
 * Keeps a hall of warriors as files in one folder, ranked by file name: the name starts with the
 * inverted score, so plain name order is best first. enter reads the folder under the lock, turns
 * away a known key or too weak a score, writes the warrior with a line of its facts added, and
 * removes what falls past the size. parseHallEntry goes the other way and rebuilds an entry from a
 * file's name and text. HallStore itself holds only the path and the size, so each call sees the
 * folder as it is then.
 */
#include "hall/hall_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "base/number_text.h"
#include "base/text_file.h"
#include "hall/hall_folder.h"
#include "hall/warrior_identity.h"

namespace quillora {
namespace {

constexpr std::string_view kNamePrefix = ";name ";
constexpr std::string_view kAuthorPrefix = ";author ";
constexpr std::string_view kFileSuffix = ".red";
// The widths fix the layout of a file name: 4 digits, a dash, 12 key digits and ".red", 21
// characters in all. hallFileName writes it; isHallFileName and parseHallEntry rely on it.
constexpr int kScoreDigits = 4;
constexpr std::size_t kKeyDigits = 12;
// A score is at most 3 points a round, 300 per 100 rounds; names hold
// tenths.
constexpr int kTopTenths = 3000;

// The words of a ";hall " line after its prefix, in pairs; "against" takes
// the rest of the line.
std::map<std::string, std::string> hallFields(std::string_view line) {
  // "score 150 fights 12 against set (3), 10 rounds" gives score "150", fights "12" and against
  // "set (3), 10 rounds". A last word with no space after it has no value and is dropped; of a
  // repeated key the later value stays.
  std::map<std::string, std::string> fields;
  std::string_view rest = trimSpaces(line);
  while (!rest.empty()) {
    const std::size_t keyEnd = rest.find(' ');
    if (keyEnd == std::string_view::npos) break;
    const std::string key(rest.substr(0, keyEnd));
    rest = trimLeadingSpaces(rest.substr(keyEnd));
    if (key == "against") {
      fields[key] = std::string(rest);
      break;
    }
    // find returns npos for the last value on the line, and min turns that into the end of the
    // text.
    const std::size_t valueEnd = std::min(rest.find(' '), rest.size());
    fields[key] = std::string(rest.substr(0, valueEnd));
    rest = trimLeadingSpaces(rest.substr(valueEnd));
  }
  return fields;
}

bool isHallFileName(const std::string& name) {
  const std::size_t expected =
      kScoreDigits + 1 + kKeyDigits + kFileSuffix.size();
  // The length is checked first, so the indexing here and in the loop stays inside the name.
  if (name.size() != expected || name[kScoreDigits] != '-') return false;
  if (!name.ends_with(kFileSuffix)) return false;
  for (std::size_t i = 0; i < expected - kFileSuffix.size(); ++i) {
    if (i == static_cast<std::size_t>(kScoreDigits)) continue;
    const char c = name[i];
    const bool digit = c >= '0' && c <= '9';
    const bool hex = digit || (c >= 'a' && c <= 'f');
    // The score part takes decimal digits only, the key part also a to f; capital letters are
    // refused.
    if (i < static_cast<std::size_t>(kScoreDigits) ? !digit : !hex) {
      return false;
    }
  }
  return true;
}

int instructionCount(std::string_view program) {
  // Counts line ends, so three instructions and the end line make 4 - 1 = 3. An empty program
  // gives 0 instead of -1.
  const long lines = std::count(program.begin(), program.end(), '\n');
  // The last line is the end line.
  return static_cast<int>(std::max(0L, lines - 1));
}

// hallFields reads words in pairs, so an empty value would make it take the next key as the value.
// The dash fills the place, and parseHallEntry hands it back as "-".
std::string orDash(const std::string& text) {
  return text.empty() ? "-" : text;
}

// "against" has to stay last, because its text may hold spaces and hallFields gives it the rest of
// the line. The other values must be single words.
std::string hallLine(const HallCandidate& c) {
  return std::string(kHallLinePrefix) + "score " + numberTextBare(c.score) +
         " fights " + std::to_string(c.fights) + " found " + orDash(c.found) +
         " cell " + orDash(c.cell) + " generation " +
         numberTextBare(c.generation) + " origin " + orDash(c.origin) +
         " against " + c.against;
}

// text with line inserted after its ";author " line (after its first line
// when there is none).
std::string withLineAfterAuthor(std::string_view text, std::string_view line) {
  std::string out;
  LineCursor lines(text);
  std::string_view current;
  // Both positions are offsets into out, not into text, since the line ends are written anew. Only
  // the first author line counts; an empty text gets the line at 0.
  std::size_t afterFirst = std::string::npos;
  std::size_t afterAuthor = std::string::npos;
  while (lines.next(current)) {
    out += current;
    out += kLineEnd;
    if (afterFirst == std::string::npos) afterFirst = out.size();
    if (afterAuthor == std::string::npos &&
        current.starts_with(kAuthorPrefix)) {
      afterAuthor = out.size();
    }
  }
  const std::size_t at = afterAuthor != std::string::npos  ? afterAuthor
                         : afterFirst != std::string::npos ? afterFirst
                                                           : 0;
  out.insert(at, std::string(line) + std::string(kLineEnd));
  return out;
}

}  // namespace

std::string hallName(const std::string& key) { return "Hall " + key; }

// Replaces the first name line and keeps later ones. An author line already there stays as it is;
// author is used only when there is none. Missing lines go in after the first line, the name
// before the author.
std::string renamedWarrior(std::string_view text, const std::string& name,
                           const std::string& author) {
  std::string out;
  LineCursor lines(text);
  std::string_view line;
  bool named = false;
  bool authored = false;
  std::size_t afterFirst = std::string::npos;
  while (lines.next(line)) {
    if (!named && line.starts_with(kNamePrefix)) {
      out += std::string(kNamePrefix) + name;
      named = true;
    } else {
      if (line.starts_with(kAuthorPrefix)) authored = true;
      out += line;
    }
    out += kLineEnd;
    if (afterFirst == std::string::npos) afterFirst = out.size();
  }
  if (afterFirst == std::string::npos) afterFirst = 0;
  std::string missing;
  if (!named)
    missing += std::string(kNamePrefix) + name + std::string(kLineEnd);
  if (!authored) {
    missing += std::string(kAuthorPrefix) + author + std::string(kLineEnd);
  }
  out.insert(afterFirst, missing);
  return out;
}

std::string hallFileName(float score, const std::string& key) {
  // Rounds to tenths and clamps to 0 through 3000, so that the inverted number is never negative
  // and fits four digits. A score of 150 gives 3000 - 1500 = "1500" and 160 gives "1400", which
  // sorts ahead of it. Equal tenths fall back to the order of the keys.
  const int tenths =
      std::clamp(static_cast<int>(std::lround(score * 10)), 0, kTopTenths);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", kTopTenths - tenths);
  return std::string(digits) + "-" + key + std::string(kFileSuffix);
}

// Returns nullopt for a name of another shape, for a text without a hall line, and for a first
// hall line that lacks its score or yardstick.
std::optional<HallEntry> parseHallEntry(const std::string& fileName,
                                        std::string_view text) {
  if (!isHallFileName(fileName)) return std::nullopt;
  HallEntry entry;
  entry.fileName = fileName;
  entry.key = fileName.substr(kScoreDigits + 1, kKeyDigits);
  bool found = false;
  LineCursor lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (entry.name.empty() && line.starts_with(kNamePrefix)) {
      entry.name = std::string(line.substr(kNamePrefix.size()));
    }
    // Only the first hall line counts. The loop still runs on after it, since the name line may
    // come later.
    if (found || !line.starts_with(kHallLinePrefix)) continue;
    std::map<std::string, std::string> fields =
        hallFields(line.substr(kHallLinePrefix.size()));
    if (!fields.contains("score") || !fields.contains("against")) {
      return std::nullopt;
    }
    found = true;
    entry.score = readNumber(fields["score"]);
    // For a word the line lacks, operator[] gives an empty string; only score and against are
    // required.
    entry.fights = static_cast<long>(readNumber(fields["fights"]));
    entry.found = fields["found"];
    entry.cell = fields["cell"];
    entry.generation = readNumber(fields["generation"]);
    entry.origin = fields["origin"];
    entry.against = fields["against"];
  }
  if (!found) return std::nullopt;
  entry.length = instructionCount(warriorProgram(text));
  return entry;
}

// A size below 1 becomes 1. enter depends on this: it looks at entries.back() once the count
// reaches size_, which then means at least one entry.
HallStore::HallStore(std::string dir, int size)
    : dir_(std::move(dir)), size_(std::max(1, size)) {}

bool HallStore::prepare() const { return makeHallFolder(dir_); }

std::vector<HallEntry> HallStore::entries() const {
  const HallLock lock(dir_);
  // A folder that cannot be locked reads as an empty hall.
  if (!lock.locked()) return {};
  return entriesUnlocked();
}

std::vector<std::string> HallStore::leftOut() const {
  std::vector<std::string> out;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir_, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!isHallFileName(name)) continue;
    std::error_code ignored;
    // symlink_status does not follow links, so a link is listed as not regular even when it points
    // to a regular file.
    const std::filesystem::file_status status = it->symlink_status(ignored);
    if (!std::filesystem::is_regular_file(status)) {
      out.push_back(name + " (not a regular file)");
    } else if (it->file_size(ignored) > kMaxTextFileBytes) {
      out.push_back(name + " (larger than a warrior can be)");
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The caller must hold the HallLock. This is apart from entries() so that enter can read and write
// under the one lock it already has. Files with other names, unreadable files and those that
// parseHallEntry refuses are skipped.
std::vector<HallEntry> HallStore::entriesUnlocked() const {
  std::vector<HallEntry> entries;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir_, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::string text;
    if (!isHallFileName(name) ||
        !readHallFile(dir_, name, text, kMaxTextFileBytes)) {
      continue;
    }
    if (std::optional<HallEntry> entry = parseHallEntry(name, text)) {
      entries.push_back(std::move(*entry));
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const HallEntry& a, const HallEntry& b) {
              return a.fileName < b.fileName;
            });
  return entries;
}

HallStore::Outcome HallStore::enter(const HallCandidate& candidate) const {
  const HallLock lock(dir_);
  if (!lock.locked()) return Outcome::kFailed;
  std::vector<HallEntry> entries = entriesUnlocked();
  for (const HallEntry& entry : entries) {
    // A known key ends the call whatever the new score is, so the file already there keeps its
    // score.
    if (entry.key == candidate.key) return Outcome::kKnown;
  }
  // In a full hall the score digits are compared with those of the last, weakest entry, without
  // the key, so a tie does not get in. Against a last entry of "1500", a score of 150 is too weak,
  // while 150.1 gives "1499" and enters.
  const std::string fileName = hallFileName(candidate.score, candidate.key);
  // The first digits hold the inverted score.
  if (static_cast<int>(entries.size()) >= size_ &&
      fileName.substr(0, kScoreDigits) >=
          entries.back().fileName.substr(0, kScoreDigits)) {
    return Outcome::kTooWeak;
  }
  // Written before anything is removed, so a failed write costs the hall none of its entries.
  if (!writeHallFile(
          dir_, fileName,
          withLineAfterAuthor(candidate.text, hallLine(candidate)))) {
    return Outcome::kFailed;
  }
  // Only the file name is filled in, as the ordering and the removal below use nothing else.
  HallEntry entered;
  entered.fileName = fileName;
  entries.insert(std::upper_bound(entries.begin(), entries.end(), entered,
                                  [](const HallEntry& a, const HallEntry& b) {
                                    return a.fileName < b.fileName;
                                  }),
                 entered);
  // Normally one file falls out; more do when the folder held more than size_ entries, as after
  // the size was lowered. A failed removal does not change the outcome, and the file is read as an
  // entry again next time.
  for (std::size_t i = static_cast<std::size_t>(size_); i < entries.size();
       ++i) {
    std::error_code ignored;
    std::filesystem::remove(dir_ + "/" + entries[i].fileName, ignored);
  }
  return Outcome::kEntered;
}

}  // namespace quillora
