// What an evolution run tells the parts that watch it (the hall of fame, the
// islands) and asks of them. Every call comes from the run loop's own thread,
// between iterations; an observer that needs time does its work elsewhere.
#pragma once

#include <optional>
#include <string>

namespace quillora {

// A child whose file has just been written whole.
struct BredChild {
  int x = 0;  // column of its cell
  int y = 0;  // row of its cell
  std::string path;
  std::string text;  // the whole file as written
  float generation = 0;
  std::string origin;
  std::string species;
  long fights = 0;  // the run's fights so far, this one included
};

class RunObserver {
 public:
  RunObserver() = default;
  RunObserver(const RunObserver&) = delete;
  RunObserver& operator=(const RunObserver&) = delete;
  virtual ~RunObserver() = default;

  virtual void runStarted() {}
  virtual void childBred(const BredChild& child) { static_cast<void>(child); }
  // Called before each round of starts while the run draws, just before
  // stopRequested: for work done every now and then (a line brought up to
  // date).
  virtual void tick() {}
  // Asked after every finished iteration: true iff the run must end as if
  // its stop file had been deleted.
  virtual bool stopRequested() { return false; }
  // Asked before each step toward a new battle, with the battles started so
  // far: false iff no more may start; the run then ends as if its stop file
  // had been deleted, once the battles in flight are done.
  virtual bool mayStartFight(long fightsStarted) {
    static_cast<void>(fightsStarted);
    return true;
  }
  // Asked after every finished iteration: a warrior's whole text to be
  // written into a random cell that no iteration in flight owns.
  virtual std::optional<std::string> takeMigrant() { return std::nullopt; }
  virtual void runEnded() {}
};

}  // namespace quillora
