// How the hall of fame measures a warrior against its yardstick: the
// benchmark's battles, with its command lines and its adjusted score, so
// that a hall score is what key B shows for the warrior with that set as
// benchdir. The battles go to a resident simulator when the settings' pmars
// is the set-up's one, else through the shell. Against a large set a first
// pass fights a fixed fifth of it (every fifth opponent), and only a
// warrior that could enter the hall meets the rest.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/simulator_server.h"
#include "platform/try_timer.h"
#include "settings/settings.h"
#include "tools/hall/hall_yardstick.h"

namespace quillora {

// Sets smaller than this are always measured whole.
inline constexpr std::size_t kScreenFrom = 40;
// A first pass that scores at least the entry score less this (points per
// 100 rounds) goes on to the whole set. A fifth of a set of about 160 gives a
// score within about 10 of the whole set's for most warriors; three times
// that leaves a warrior that could enter hardly any chance of being dropped
// (bench/run.sh --only=screen counts them).
inline constexpr float kScreenMargin = 30;

struct HallMeasurement {
  float score = 0;    // against the whole set, or the first pass's
  bool whole = true;  // false: screened out after the first pass
};

class HallMeter {
 public:
  // server: the resident simulator to fight on, nullptr for the shell.
  HallMeter(const Settings& settings, HallYardstick yardstick, Shell& shell,
            std::unique_ptr<SimulatorServer> server,
            std::vector<std::string> serverOptions);
  HallMeter(const HallMeter&) = delete;
  HallMeter& operator=(const HallMeter&) = delete;

  // Measures the warrior file at warriorPath named warriorName; outputFile
  // is the shell's work file. With an entryScore (the hall is full, its
  // weakest holds that score) a warrior whose first pass scores below
  // entryScore - kScreenMargin is screened out. Returns nullopt iff a battle
  // gave no score, a file could not be used or the meter was cancelled.
  std::optional<HallMeasurement> measure(const std::string& warriorPath,
                                         const std::string& warriorName,
                                         const std::string& outputFile,
                                         std::optional<float> entryScore);

  // Makes a measurement under way, and every later one, end soon with
  // nullopt. Safe from any thread.
  void cancel() { cancelled_ = true; }

  const HallYardstick& yardstick() const { return yardstick_; }
  bool onServer() const { return server_ != nullptr; }

 private:
  // The output of the warrior's battle against opponent i.
  std::optional<std::string> fight(std::size_t i,
                                   const std::string& warriorPath,
                                   const std::string& outputFile);
  std::optional<std::string> fightOnServer(std::size_t i,
                                           const std::string& warriorPath);
  std::optional<float> scoreOf(const std::vector<std::string>& outputs,
                               const std::string& warriorName) const;

  const Settings& settings_;
  const HallYardstick yardstick_;
  Shell& shell_;
  std::unique_ptr<SimulatorServer> server_;
  const std::vector<std::string> serverOptions_;
  TryTimer timer_;
  double tryLimitSeconds_;
  std::atomic<bool> cancelled_ = false;
};

// A meter for the settings: on a resident simulator from servers when the
// settings' pmars is the set-up's one and it answers as a server (asked
// once, which may take a moment), else through shell. servers may be null.
std::unique_ptr<HallMeter> makeHallMeter(const Settings& settings,
                                         HallYardstick yardstick, Shell& shell,
                                         SimulatorServers* servers);

}  // namespace quillora
