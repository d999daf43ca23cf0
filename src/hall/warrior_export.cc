/*
 * Composes a warrior file for submission from a stored hall file, its entry and the settings.
 * exportHallWarrior picks the entry by rank, reads its file, has exportedWarrior build the new
 * text and writes it. The header is made afresh from the entry and the settings, apart from the
 * first strategy line, which is taken from the stored text if it has one; the code lines are
 * copied. The warrior's name and its default file name both come from the key, so they agree.
 */
#include "hall/warrior_export.h"

#include <cctype>
#include <vector>

#include "base/number_text.h"
#include "base/text_file.h"

namespace quillora {
namespace {

constexpr std::string_view kConsonants = "bdfgklmnprstvz";
constexpr std::string_view kVowels = "aeiou";
constexpr int kSyllablesPerWord = 3;
constexpr int kWords = 2;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const int lower = std::tolower(static_cast<unsigned char>(c));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  // Any other character is taken modulo 16, so a key of any form gives values from 0 to 15; the
  // unsigned cast keeps them from being negative.
  return static_cast<unsigned char>(c) % 16;
}

std::string_view trimmedLine(std::string_view line) {
  // Splitting at '\n' leaves the '\r' of a "\r\n" line end here.
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
    line.remove_suffix(1);
  }
  return line;
}

// The text of the first line of text that starts with prefix, or "".
std::string lineValue(std::string_view text, std::string_view prefix) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmedLine(text.substr(at, end - at));
    // The line is already trimmed, so a bare ";strategy " has lost its blank, does not match that
    // prefix, and the search goes on.
    if (line.starts_with(prefix))
      return std::string(line.substr(prefix.size()));
    at = end + 1;
  }
  return "";
}

// The settings file may leave maxpmlen 0, which stands for maxlen.
float effectiveMaxpmlen(const Settings& settings) {
  return settings.maxpmlen == 0 ? settings.maxlen : settings.maxpmlen;
}

std::string ordinal(int n) {
  const int lastTwo = n % 100;
  const char* suffix = "th";
  // The last two digits decide first: 11 to 13 keep "th", and so does 111, while 21 gives "21st".
  if (lastTwo < 11 || lastTwo > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

}  // namespace

std::string readableName(const std::string& key) {
  std::string name;
  std::size_t next = 0;
  const auto digit = [&] {
    // Each call uses up one character and wraps round at the end of the key; two words of three
    // syllables take twelve. An empty key reads as zeros.
    const int value = key.empty() ? 0 : hexValue(key[next % key.size()]);
    ++next;
    return value;
  };
  for (int word = 0; word < kWords; ++word) {
    if (word > 0) name += ' ';
    for (int syllable = 0; syllable < kSyllablesPerWord; ++syllable) {
      // For "c5c5a332cc1a" the first digits 12 and 5 give consonant 12, 'v', and vowel 5 % 5 = 0,
      // 'a'; the whole name is "Vavaso Givida". With 14 consonants, e and f fall on those of 0 and
      // 1, so different keys may share a name.
      char consonant =
          kConsonants[static_cast<std::size_t>(digit()) % kConsonants.size()];
      if (syllable == 0) {
        consonant = static_cast<char>(
            std::toupper(static_cast<unsigned char>(consonant)));
      }
      name += consonant;
      name += kVowels[static_cast<std::size_t>(digit()) % kVowels.size()];
    }
  }
  return name;
}

std::string exportFileName(const HallEntry& entry) {
  std::string file;
  for (const char c : readableName(entry.key)) {
    file +=
        c == ' '
            ? '-'
            : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return file + ".red";
}

std::string coreAssertion(const Settings& settings) {
  // The battles' -l and -d are both maxpmlen.
  const float maxpmlen = effectiveMaxpmlen(settings);
  return "CORESIZE==" + numberTextBare(settings.coresize) +
         " && MAXPROCESSES==" + numberTextBare(settings.processes) +
         " && MAXCYCLES==" + numberTextBare(settings.cycles) +
         " && MAXLENGTH==" + numberTextBare(maxpmlen) +
         " && MINDISTANCE==" + numberTextBare(maxpmlen);
}

std::string exportedWarrior(const HallEntry& entry, std::string_view text,
                            const Settings& settings) {
  const float maxpmlen = effectiveMaxpmlen(settings);
  std::string strategy = lineValue(text, ";strategy ");
  if (strategy.empty()) strategy = "Evolved by Quillora";
  std::string out = ";redcode-nano\n";
  out += ";name " + readableName(entry.key) + "\n";
  out += ";author " + settings.authorline + "\n";
  out += ";assert " + coreAssertion(settings) + "\n";
  out += ";strategy " + strategy + "\n";
  out += ";strategy bred at coresize " + numberTextBare(settings.coresize) +
         ", processes " + numberTextBare(settings.processes) + ", cycles " +
         numberTextBare(settings.cycles) + ", maxlen " +
         numberTextBare(settings.maxlen) + ", maxpmlen " +
         numberTextBare(maxpmlen) + ", rounds " +
         numberTextBare(settings.rounds) + "\n";
  out += ";strategy score " + numberTextBare(entry.score) + " against " +
         entry.against + "\n";
  // The code: every line that is not a comment, up to and with "end".
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmedLine(text.substr(at, end - at));
    at = end + 1;
    if (line.empty() || line.front() == ';') continue;
    out.append(line).append("\n");
    // Checked after the append, because the end line carries the start and has to be in the
    // export.
    if (line.starts_with("end")) break;
  }
  return out;
}

ExportResult exportHallWarrior(const std::string& dir, int rank,
                               const Settings& settings, std::string file) {
  const HallStore store(dir, 1);
  const std::vector<HallEntry> entries = store.entries();
  // Rank 0 would pass the size test and then index before the first entry, so ranks below 1 are
  // refused on their own.
  if (rank < 1 || static_cast<std::size_t>(rank) > entries.size()) {
    return {false, "The hall in " + dir + "/ holds " +
                       std::to_string(entries.size()) +
                       (entries.size() == 1 ? " warrior" : " warriors") +
                       ": there is no " + ordinal(rank) + "."};
  }
  const HallEntry& entry = entries[static_cast<std::size_t>(rank - 1)];
  std::string text;
  if (!readTextFile(dir + "/" + entry.fileName, text)) {
    return {false, "Cannot read " + dir + "/" + entry.fileName + ": " +
                       whyUnreadable(dir + "/" + entry.fileName) + "."};
  }
  // The default name has no folder, so the file lands in the current directory, not in dir.
  if (file.empty()) file = exportFileName(entry);
  // A write that fails throws, so the success message is returned only for a file that was
  // written.
  writeTextFile(file, exportedWarrior(entry, text, settings));
  return {true, "Exported " + readableName(entry.key) + " (score " +
                    numberTextBare(entry.score) + ") to " + file};
}

}  // namespace quillora
