// How the hall of fame measures a warrior against its yardstick: the
// benchmark's battles, with its command lines and its adjusted score, so
// that a hall score is what key B shows for the warrior with that set as
// benchdir. The battles go the battle path the run's go (battle_path.h),
// several in flight at once, each under the one time limit. Against a large
// set, once the hall is full, the warrior races: after a twentieth, a tenth, a
// fifth, two, three and four fifths of the set (fixed ones, spread over it) it
// is dropped when even a generous bound on its score against the whole set
// falls short of the hall's weakest; only a warrior that could enter meets
// the whole set.
// Once kLearnFrom warriors have met the whole set, a racing warrior's score
// against each opponent counts relative to theirs: most of the spread of a
// warrior's scores comes from its opponents (some nearly every warrior
// beats, some nearly none), and that part then leaves the bound, so that a
// weak warrior is dropped after fewer battles.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_launcher.h"
#include "battle/battle_path.h"
#include "battle/process_battle_set.h"
#include "hall/hall_yardstick.h"
#include "hall/warrior_meter.h"
#include "platform/shell.h"
#include "settings/program_context.h"
#include "settings/settings.h"

namespace quillora {

// Sets smaller than this are always measured whole.
inline constexpr std::size_t kScreenFrom = 40;
// The bound on a racing warrior's whole score: the mean of its battles so
// far, plus this many standard errors of that mean (as a sample of the set
// drawn without replacement), plus kScreenSlack points per 100 rounds.
// bench/run.sh --only=screen counts the warriors it drops that would have
// entered the hall.
inline constexpr double kScreenSigmas = 3;
inline constexpr double kScreenSlack = 3;
inline constexpr int kLearnFrom = 10;

class HallMeter final : public WarriorMeter {
 public:
  // Fights on launcher, slots battles in flight at once, each under its
  // benchmark time limit.
  HallMeter(const Settings& settings, HallYardstick yardstick,
            std::unique_ptr<BattleLauncher> launcher, int slots,
            BattleTimeLimits limits);
  HallMeter(const HallMeter&) = delete;
  HallMeter& operator=(const HallMeter&) = delete;

  // Measures the warrior file at warriorPath named warriorName. With an
  // entryScore (the hall is full, its weakest holds that score) the warrior
  // races against it. Returns nullopt iff a battle gave no score text (a
  // simulator that hung past the time limit among them), a file could not
  // be used or the meter was cancelled. No work file stays.
  std::optional<HallMeasurement> measure(
      const std::string& warriorPath, const std::string& warriorName,
      std::optional<float> entryScore) override;

  // Makes a measurement under way, and every later one, end soon with
  // nullopt. Safe from any thread.
  void cancel() override { cancelled_ = true; }

  const HallYardstick& yardstick() const { return yardstick_; }

 private:
  // Fights the warrior against the opponents at indices, putting each
  // battle's output into outputs. Returns false iff a battle failed or the
  // meter was cancelled.
  bool fight(const std::vector<std::size_t>& indices,
             const std::string& warriorPath, std::vector<std::string>& outputs);
  std::optional<float> scoreOf(const std::vector<std::string>& outputs,
                               const std::string& warriorName) const;
  // Adds the battles of a warrior that met the whole set to the opponents'
  // totals.
  void learnFrom(const std::vector<std::string>& outputs,
                 const std::string& warriorName);

  const Settings& settings_;
  const HallYardstick yardstick_;
  std::atomic<bool> cancelled_ = false;
  int slots_;
  ProcessBattleSet battles_;
  // What the wholeMeasured_ warriors that met the whole set scored, summed
  // per opponent.
  std::vector<double> opponentTotals_;
  int wholeMeasured_ = 0;
};

// A meter on path with slots battles in flight: on resident simulators that
// yield the processor to the run's where path has them, else through shell,
// its runs appending to workFile (and workFile + ".N" for slot N). ctx and
// shell must outlive it.
std::unique_ptr<HallMeter> makeHallMeter(const ProgramContext& ctx,
                                         HallYardstick yardstick, Shell& shell,
                                         const BattlePath& path, int slots,
                                         const std::string& workFile);

}  // namespace quillora
