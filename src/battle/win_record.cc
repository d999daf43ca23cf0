#include "battle/win_record.h"

#include "base/errors.h"

namespace quillora {

std::optional<RunScores> readRunScores(std::string_view, std::string_view) {
  throw GeneralError{};  // not built yet
}

void recordWin(const Context&, const std::string&, float) {
  throw GeneralError{};  // not built yet
}

}  // namespace quillora
