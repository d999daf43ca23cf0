// The built-in path of battles: each battle is fought by the program's own
// Redcode simulator (mars/), in a thread of the battle's slot, with the
// slot's own simulator state; its score text is the one pmars -b prints
// for the same options and warriors, so the score reader, the report lines
// and the failure ends are the same as on the other paths. A slot's thread
// tells the end of its battle through an eventfd, which the battle set
// waits on beside every other battle; a battle killed (the time limit, an
// abort) is cancelled by a flag its thread polls. A battle the built-in
// cannot fight as pmars would (a warrior it has no loaded program for, an
// option it does not take, a battle pmars refuses) goes to the fallback,
// pmars itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_launcher.h"
#include "battle/warrior_loader.h"
#include "mars/battle_options.h"

namespace quillora {

class BuiltinBattleLauncher final : public BattleLauncher {
 public:
  // The argument lists pmars would get before the two warriors, of each
  // kind of battle.
  struct Commands {
    std::vector<std::string> evolution;
    std::vector<std::string> benchmark;
  };
  // displayName: the pmars setting, for the command line a failure shows.
  // seeds: a battle's seed of positions (without -f), drawn as it is
  // launched.
  BuiltinBattleLauncher(const Commands& commands, std::string displayName,
                        std::unique_ptr<WarriorLoader> loader,
                        std::unique_ptr<BattleLauncher> fallback,
                        std::function<std::uint64_t()> seeds);
  ~BuiltinBattleLauncher() override;

  std::unique_ptr<RunningBattle> launch(int slot, BattleKind kind,
                                        const std::string& first,
                                        const std::string& second) override;
  bool removeWorkFiles() override { return fallback_->removeWorkFiles(); }
  bool readWarriorsFrom(CellStore* cells) override {
    cells_ = cells;
    return true;
  }

  // The battles launched so far that pmars fought instead.
  long fallbacks() const { return fallbacks_; }

  // A slot's thread and simulator state.
  class Slot;

 private:
  std::optional<mars::BattleOptions> evolution_;
  std::optional<mars::BattleOptions> benchmark_;
  Commands commands_;
  std::string displayName_;
  std::unique_ptr<WarriorLoader> loader_;
  std::unique_ptr<BattleLauncher> fallback_;
  std::function<std::uint64_t()> seeds_;
  std::vector<std::unique_ptr<Slot>> slots_;
  CellStore* cells_ = nullptr;  // where the texts come from; nullptr: files
  long fallbacks_ = 0;
};

// The options of a pmars argument list (without the two warriors) iff the
// built-in fights such battles.
std::optional<mars::BattleOptions> builtinOptions(
    const std::vector<std::string>& arguments);

}  // namespace quillora
