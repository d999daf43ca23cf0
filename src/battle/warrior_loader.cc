#include "battle/warrior_loader.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "mars/instruction_text.h"

namespace quillora {
namespace {

// Longer lines pmars reads in pieces (a buffer of 256): left to it.
constexpr std::size_t kLongestLine = 200;

// The lines of text as pmars reads them: each up to its first CR or LF.
std::optional<std::vector<std::string_view>> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    line = line.substr(0, line.find('\r'));
    // A line ending in a backslash goes on in the next one; a NUL ends it.
    if (line.size() > kLongestLine ||
        line.find('\0') != std::string_view::npos ||
        (!line.empty() && line.back() == '\\')) {
      return std::nullopt;
    }
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The text of a ";name"/";author" line after its word and blanks, as pmars
// keeps it; nullopt when the line is not that comment.
std::optional<std::string> commentValue(std::string_view line,
                                        std::string_view word) {
  if (!startsWith(line, word)) return std::nullopt;
  std::size_t at = word.size();
  if (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) {
    return std::nullopt;
  }
  while (at < line.size() &&
         std::isspace(static_cast<unsigned char>(line[at]))) {
    ++at;
  }
  return std::string(line.substr(at));
}

// A comment line of the header that pmars does not read: its first word is
// one of the program's own.
bool plainComment(std::string_view line) {
  for (const std::string_view word :
       {";strategy ", ";origin ", ";parent ", ";parents ", ";generation"}) {
    if (startsWith(line, word)) return true;
  }
  return false;
}

// True iff the word PIN (in any case) stands anywhere in text.
bool mayHavePin(std::string_view text) {
  const auto word = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
    if (std::toupper(static_cast<unsigned char>(text[at])) == 'P' &&
        std::toupper(static_cast<unsigned char>(text[at + 1])) == 'I' &&
        std::toupper(static_cast<unsigned char>(text[at + 2])) == 'N' &&
        (at == 0 || !word(text[at - 1])) &&
        (at + 3 == text.size() || !word(text[at + 3]))) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<mars::Warrior> readCellWarrior(std::string_view text,
                                             int coresize) {
  const std::optional<std::vector<std::string_view>> read = linesOf(text);
  if (!read || read->size() < 10) return std::nullopt;
  const std::vector<std::string_view>& lines = *read;
  const std::string_view first = lines[0];
  if (!startsWith(first, ";redcode") ||
      (first.size() > 8 && first[8] != '-' && first[8] != ' ')) {
    return std::nullopt;
  }
  mars::Warrior warrior;
  const std::optional<std::string> name = commentValue(lines[1], ";name");
  const std::optional<std::string> author = commentValue(lines[2], ";author");
  if (!name || !author) return std::nullopt;
  if (!name->empty()) warrior.name = *name;
  if (!author->empty()) warrior.author = *author;
  for (std::size_t i = 3; i < 7; ++i) {
    if (!plainComment(lines[i])) return std::nullopt;
  }
  if (lines[7] != ";assert 1") return std::nullopt;
  std::size_t at = 8;
  for (; at < lines.size() && !startsWith(lines[at], "end"); ++at) {
    // Only instruction lines as the program writes them: an opcode first.
    if (lines[at].empty() ||
        !std::isalpha(static_cast<unsigned char>(lines[at][0]))) {
      return std::nullopt;
    }
    const std::optional<mars::Instruction> in =
        mars::parseInstruction(lines[at], coresize);
    if (!in) return std::nullopt;
    warrior.code.push_back(*in);
  }
  if (at >= lines.size() || warrior.code.empty()) return std::nullopt;
  // "end" and the start's number text (" 3"), a whole number within the
  // code.
  std::string_view end = lines[at].substr(3);
  end.remove_prefix(std::min(end.find_first_not_of(' '), end.size()));
  if (end.empty() || end.size() > 6) return std::nullopt;
  int start = 0;
  for (const char c : end) {
    if (c < '0' || c > '9') return std::nullopt;
    start = start * 10 + (c - '0');
  }
  if (start >= static_cast<int>(warrior.code.size())) return std::nullopt;
  warrior.start = start;
  return warrior;
}

WarriorLoader::WarriorLoader(std::unique_ptr<ProgramListing> listing,
                             std::string pmars,
                             const mars::BattleOptions& options)
    : listing_(std::move(listing)),
      pmars_(std::move(pmars)),
      options_(options) {}

std::shared_ptr<const mars::Warrior> WarriorLoader::load(
    const std::string& path, const std::string& text, CellStore* cells) {
  const auto found = byPath_.find(path);
  if (found != byPath_.end() && found->second.text == text) {
    return found->second.warrior;
  }
  std::shared_ptr<const mars::Warrior> warrior = assemble(path, text, cells);
  byPath_[path] = Loaded{text, warrior};
  return warrior;
}

std::shared_ptr<const mars::Warrior> WarriorLoader::assemble(
    const std::string& path, const std::string& text, CellStore* cells) {
  if (std::optional<mars::Warrior> own =
          readCellWarrior(text, options_.coresize)) {
    return std::make_shared<const mars::Warrior>(std::move(*own));
  }
  // The listing shows no PIN: a warrior that may have one is pmars's.
  if (mayHavePin(text)) return nullptr;
  if (cells != nullptr) cells->land({path});
  const std::optional<std::string> listed = listing_->output(
      pmars_, {"-r", "1", "-c", "1", "-s", std::to_string(options_.coresize),
               "-l", std::to_string(options_.maxLength), "-d",
               std::to_string(mars::effectiveMinDistance(options_)), path});
  if (!listed) return nullptr;
  const std::optional<std::vector<mars::Warrior>> warriors =
      mars::parsePmarsListing(*listed, options_.coresize);
  if (!warriors || warriors->size() != 1) return nullptr;
  return std::make_shared<const mars::Warrior>((*warriors)[0]);
}

}  // namespace quillora
