#include "battle/battle_runner.h"

#include "base/errors.h"

namespace quillora {

BattleScores runBattle(Context&, Shell&, const std::string&, const std::string&) {
  throw GeneralError{};  // not built yet
}

}  // namespace quillora
