// How the hall of fame measures a warrior against its yardstick: the
// benchmark's battles, with its command lines and its adjusted score, so
// that a hall score is what key B shows for the warrior with that set as
// benchdir. The battles go to a resident simulator when the settings' pmars
// is the set-up's one, else through the shell. Against a large set, once
// the hall is full, the warrior races: after a twentieth, a tenth, a fifth,
// two, three and four fifths of the set (fixed ones, spread over it) it is
// dropped when even a generous bound on its score against the whole set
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

#include "hall/hall_yardstick.h"
#include "hall/warrior_meter.h"
#include "platform/shell.h"
#include "platform/simulator_server.h"
#include "platform/try_timer.h"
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
  // servers: the resident simulators to fight on, as many battles at once
  // as there are of them; none for the shell, one battle at a time.
  HallMeter(const Settings& settings, HallYardstick yardstick, Shell& shell,
            std::vector<std::unique_ptr<SimulatorServer>> servers,
            std::vector<std::string> serverOptions);
  HallMeter(const HallMeter&) = delete;
  HallMeter& operator=(const HallMeter&) = delete;

  // Measures the warrior file at warriorPath named warriorName; outputFile
  // is the shell's work file. With an entryScore (the hall is full, its
  // weakest holds that score) the warrior races against it. Returns nullopt
  // iff no battle gave a score, a file could not be used or the meter was
  // cancelled.
  std::optional<HallMeasurement> measure(
      const std::string& warriorPath, const std::string& warriorName,
      const std::string& outputFile, std::optional<float> entryScore) override;

  // Makes a measurement under way, and every later one, end soon with
  // nullopt. Safe from any thread.
  void cancel() override { cancelled_ = true; }

  const HallYardstick& yardstick() const { return yardstick_; }
  bool onServer() const { return !servers_.empty(); }

 private:
  // Fights the warrior against the opponents at indices, putting each
  // battle's output into outputs. Returns false iff a battle failed or the
  // meter was cancelled.
  bool fight(const std::vector<std::size_t>& indices,
             const std::string& warriorPath, const std::string& outputFile,
             std::vector<std::string>& outputs);
  bool fightOnServers(const std::vector<std::size_t>& indices,
                      const std::string& warriorPath,
                      std::vector<std::string>& outputs);
  std::optional<float> scoreOf(const std::vector<std::string>& outputs,
                               const std::string& warriorName) const;
  // Adds the battles of a warrior that met the whole set to the opponents'
  // totals.
  void learnFrom(const std::vector<std::string>& outputs,
                 const std::string& warriorName);

  const Settings& settings_;
  const HallYardstick yardstick_;
  Shell& shell_;
  std::vector<std::unique_ptr<SimulatorServer>> servers_;
  const std::vector<std::string> serverOptions_;
  std::vector<std::unique_ptr<TryTimer>> timers_;  // one per server
  double tryLimitSeconds_;
  std::atomic<bool> cancelled_ = false;
  // What the wholeMeasured_ warriors that met the whole set scored, summed
  // per opponent.
  std::vector<double> opponentTotals_;
  int wholeMeasured_ = 0;
};

// A meter for the settings: on serverCount resident simulators from
// servers when the settings' pmars is the set-up's one and it answers as a
// server (asked once, which may take a moment), else through shell.
// servers may be null.
std::unique_ptr<HallMeter> makeHallMeter(const Settings& settings,
                                         HallYardstick yardstick, Shell& shell,
                                         SimulatorServers* servers,
                                         int serverCount = 1);

}  // namespace quillora
