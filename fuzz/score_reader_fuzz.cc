// Fuzzes the reading of the two score lines of one simulator run. The input
// is cut into line 1 and line 2 at its first line feed.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/number_text.h"
#include "battle/win_record.h"
#include "fuzz_support.h"

namespace {

using quillora::fuzz::check;

// Returns true iff line holds "scores "; score is then the number after it.
bool expectedScore(std::string_view line, float& score) {
  const std::size_t at = line.find("scores ");
  if (at == std::string_view::npos) return false;
  score = quillora::readNumber(line.substr(at + 7));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\n');
  const std::string_view line1 = input.substr(0, cut);
  const std::string_view line2 = cut == std::string_view::npos
                                     ? std::string_view()
                                     : input.substr(cut + 1);

  constexpr float kRounds = 250;
  const auto scores = quillora::readRunScores(line1, line2, kRounds);
  float first = 0;
  float second = 0;
  const auto possible = [](float score) {
    return score >= 0 && score <= 3 * kRounds;
  };
  const bool found1 = expectedScore(line1, first) && possible(first);
  const bool found2 = expectedScore(line2, second) && possible(second);
  const bool both = found1 && found2;
  check(scores.has_value() == both,
        "a score is missing iff a line lacks it or it is impossible", input);
  if (scores) {
    check(scores->first == first && scores->second == second,
          "each score is the number after the first \"scores \"", input);
    const auto swapped = quillora::readRunScores(line2, line1, kRounds);
    check(swapped && swapped->first == second && swapped->second == first,
          "the lines are read independently", input);
  }
  return 0;
}
