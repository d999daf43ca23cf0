// What the hall keeper asks of a meter: a warrior's score against the run's
// yardstick, and a way to cut a measurement short. HallMeter is the real
// one; the keeper is handed what makes one for each run, so that its tests
// give it a fake that records what it was asked.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "hall/hall_yardstick.h"
#include "settings/program_context.h"

namespace quillora {

struct HallMeasurement {
  float score = 0;      // against the whole set, or those met before the drop
  bool whole = true;    // false: dropped by the race
  std::size_t met = 0;  // the opponents it met
};

class WarriorMeter {
 public:
  WarriorMeter() = default;
  WarriorMeter(const WarriorMeter&) = delete;
  WarriorMeter& operator=(const WarriorMeter&) = delete;
  virtual ~WarriorMeter() = default;

  // Measures the warrior file at warriorPath named warriorName. With an
  // entryScore (the hall is full, its weakest holds that score) the warrior
  // may be dropped once it cannot reach it. Returns nullopt iff a battle
  // gave no score (a simulator that hung past the time limit among them), a
  // file could not be used or the meter was cancelled.
  virtual std::optional<HallMeasurement> measure(
      const std::string& warriorPath, const std::string& warriorName,
      std::optional<float> entryScore) = 0;
  // Makes a measurement under way, and every later one, end soon with
  // nullopt. Safe from any thread.
  virtual void cancel() = 0;
};

// Makes the meter of each run, for the yardstick chosen at its start.
class WarriorMeters {
 public:
  WarriorMeters() = default;
  WarriorMeters(const WarriorMeters&) = delete;
  WarriorMeters& operator=(const WarriorMeters&) = delete;
  virtual ~WarriorMeters() = default;

  // workFile: the one file the meter's battles may write (through the
  // shell). REQUIRES: ctx outlives the meter.
  virtual std::unique_ptr<WarriorMeter> meterFor(
      const ProgramContext& ctx, const HallYardstick& yardstick,
      const std::string& workFile) = 0;
};

}  // namespace quillora
