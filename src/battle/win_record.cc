#include "battle/win_record.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

constexpr std::string_view kScoresMarker = "scores ";
constexpr std::string_view kWinsKeyword = ";wins ";
constexpr std::string_view kScoreKeyword = ";score ";

std::optional<float> lineScore(std::string_view line) {
  const std::size_t at = line.find(kScoresMarker);
  if (at == std::string_view::npos) return std::nullopt;
  return readNumber(line.substr(at + kScoresMarker.size()));
}

// Returns true iff line is longer than keyword and begins with it, letter
// case included.
bool hasKeyword(std::string_view line, std::string_view keyword) {
  return line.size() > keyword.size() &&
         line.substr(0, keyword.size()) == keyword;
}

}  // namespace

std::optional<RunScores> readRunScores(std::string_view line1,
                                       std::string_view line2, float rounds) {
  const std::optional<float> first = lineScore(line1);
  const std::optional<float> second = lineScore(line2);
  // A win is worth 3 points, so no warrior scores more than 3 a round.
  const auto possible = [&](float score) {
    return score >= 0 && score <= 3 * rounds;
  };
  if (!first || !second || !possible(*first) || !possible(*second)) {
    return std::nullopt;
  }
  return RunScores{*first, *second};
}

std::string recordWin(CellStore& cells, const std::string& winnerPath,
                      float winnerScore,
                      std::optional<std::string_view> knownText) {
  std::string readText;
  if (!knownText && !cells.read(winnerPath, readText)) {
    throw FileError{winnerPath, whyUnreadable(winnerPath)};
  }
  const std::string_view text = knownText ? *knownText : readText;

  std::string out;
  out.reserve(text.size() + 32);
  bool winsSeen = false;
  bool scoreSeen = false;
  float wins = 1;
  LineCursor lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (hasKeyword(line, kWinsKeyword)) {
      winsSeen = true;
      wins =
          std::min(1 + winsValue(readNumber(line.substr(kWinsKeyword.size()))),
                   kMaxWins);
      out += ";wins";
      out += numberText(wins);
    } else if (hasKeyword(line, kScoreKeyword)) {
      scoreSeen = true;
      // A score out of range is no average: the win starts a new one.
      const float before =
          scoreValue(readNumber(line.substr(kScoreKeyword.size())))
              .value_or(winnerScore);
      const float average =
          std::floor(((wins - 1) * before + winnerScore) / wins);
      out += ";score";
      out += numberText(average);
    } else {
      out += line;
    }
    out += kLineEnd;
  }
  if (!winsSeen) {
    out += ";wins 1";
    out += kLineEnd;
  }
  if (!scoreSeen) {
    out += ";score";
    out += numberText(winnerScore);
    out += kLineEnd;
  }
  // Renaming over the old file, rather than deleting it first, keeps a whole
  // winner file in place at every moment.
  cells.replace(winnerPath, out);
  return out;
}

}  // namespace quillora
