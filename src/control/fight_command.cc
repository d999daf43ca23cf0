/*
 * Fights one battle in process, or returns with byPmars set and no output. The options, both files
 * and the fit of the pair to the options are checked in that order, so a battle is handed back
 * before any of it is fought.
 */
#include "control/fight_command.h"

#include <memory>
#include <random>

#include "base/text_file.h"
#include "battle/battle_route.h"
#include "battle/warrior_loader.h"
#include "mars/battle.h"
#include "mars/battle_options.h"
#include "mars/brief_output.h"

namespace quillora {
namespace {

class SystemPositions final : public mars::PositionSource {
 public:
  int below(int count) override {
    // The remainder lies in 0 to count - 1, so count must be above zero.
    return static_cast<int>(engine_() % static_cast<std::uint64_t>(count));
  }

 private:
  std::mt19937_64 engine_{std::random_device()()};
};

}  // namespace

FightOutcome fightCommand(const std::vector<std::string>& arguments,
                          std::unique_ptr<ProgramListing> listing) {
  FightOutcome byPmars;
  byPmars.byPmars = true;
  const mars::PmarsCommand command = mars::parsePmarsOptions(arguments);
  // Going on takes exactly two files and brief output: "-b -f A B" passes, while "-b A" and "-f A
  // B" go back.
  if (!command.error.empty() || command.warriorFiles.size() != 2 ||
      !command.options.brief) {
    return byPmars;
  }
  WarriorLoader loader(std::move(listing), kSetUpSimulator, command.options);
  std::shared_ptr<const mars::Warrior> warriors[2];
  for (int i = 0; i < 2; ++i) {
    const std::string& path = command.warriorFiles[static_cast<std::size_t>(i)];
    std::string text;
    if (!readTextFile(path, text)) return byPmars;
    warriors[i] = loader.load(path, text);
    if (!warriors[i]) return byPmars;
  }
  // Both pointers are set here, since a failed load has already returned.
  if (!mars::battleError(command.options, *warriors[0], *warriors[1]).empty()) {
    return byPmars;
  }
  SystemPositions positions;
  const mars::BattleResult result =
      mars::fight(command.options, *warriors[0], *warriors[1], &positions);
  return {false, mars::briefOutput(*warriors[0], *warriors[1], result)};
}

}  // namespace quillora
