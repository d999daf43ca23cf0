/*
 * Gives each run a meter that owns a background shell, so that the two live and are cancelled
 * together. The simulator servers are passed through as a plain pointer: the meters share them and
 * do not own them.
 */
#include "hall/resident_hall_meters.h"

#include <utility>

#include "hall/hall_meter.h"
#include "platform/background_shell.h"

namespace quillora {
namespace {

// A meter with the shell it fights through, cancelled together.
class ShellHallMeter final : public WarriorMeter {
 public:
  ShellHallMeter(const Settings& settings, const HallYardstick& yardstick,
                 SimulatorServers* servers, int serverCount)
      : meter_(
            makeHallMeter(settings, yardstick, shell_, servers, serverCount)) {}

  std::optional<HallMeasurement> measure(
      const std::string& warriorPath, const std::string& warriorName,
      const std::string& outputFile, std::optional<float> entryScore) override {
    return meter_->measure(warriorPath, warriorName, outputFile, entryScore);
  }
  // Both are cancelled, as a measurement may be running in the shell or on the simulators.
  void cancel() override {
    shell_.cancel();
    meter_->cancel();
  }

 private:
  BackgroundShell shell_;  // before the meter, which fights through it
  std::unique_ptr<HallMeter> meter_;
};

}  // namespace

// Each call makes a new meter with its own shell, so cancelling one run's shell leaves the others'
// alone.
std::unique_ptr<WarriorMeter> ResidentHallMeters::meterFor(
    const Settings& settings, const HallYardstick& yardstick) {
  return std::make_unique<ShellHallMeter>(settings, yardstick, servers_,
                                          serverCount_);
}

}  // namespace quillora
