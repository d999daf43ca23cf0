/*
 * Gives each run a meter of its own, bundled with the background shell its battles may need.
 * meterFor settles the battle path from the run's context and builds both; measurements then pass
 * straight to the inner meter.
 */
#include "hall/battle_path_meters.h"

#include "hall/hall_meter.h"
#include "platform/background_shell.h"

namespace quillora {
namespace {

// A meter with the shell its battles may run through, cancelled together.
class PathHallMeter final : public WarriorMeter {
 public:
  PathHallMeter(const ProgramContext& ctx, const HallYardstick& yardstick,
                const BattlePath& path, int slots, const std::string& workFile)
      : meter_(makeHallMeter(ctx, yardstick, shell_, path, slots, workFile)) {}

  std::optional<HallMeasurement> measure(
      const std::string& warriorPath, const std::string& warriorName,
      std::optional<float> entryScore) override {
    return meter_->measure(warriorPath, warriorName, entryScore);
  }
  void cancel() override {
    // Battles may run through the shell or on another path, so both are told.
    shell_.cancel();
    meter_->cancel();
  }

 private:
  BackgroundShell shell_;  // before the meter, which fights through it
  std::unique_ptr<HallMeter> meter_;
};

}  // namespace

std::unique_ptr<WarriorMeter> BattlePathMeters::meterFor(
    const ProgramContext& ctx, const HallYardstick& yardstick,
    const std::string& workFile) {
  // The path is settled anew on each call, so changed settings count from the next meter on.
  return std::make_unique<PathHallMeter>(
      ctx, yardstick, battlePathFor(ctx, servers_, simulator_, battleTimeout_),
      slots_, workFile);
}

}  // namespace quillora
