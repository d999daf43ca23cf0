// What ties one island's run to the rest of the archipelago: every so many
// fights it sends a copy of a strong warrior to the next island of the ring
// and hands the run each warrior that arrives; it ends the run when another
// island has ended (or, on rank 0, when the working folder's stop file is
// gone); rank 0 gathers every island's figures and prints one line for the
// whole archipelago once a minute.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "control/context.h"
#include "engine/run_observer.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/message_passing.h"
#include "platform/random_source.h"

namespace quillora {

// Fights of an island between two migrants when the command line names none.
inline constexpr long kDefaultMigrateEvery = 2000;

struct IslandOptions {
  long migrateEvery = kDefaultMigrateEvery;
  // Rank 0 only: the stop file of the working folder, which stops every
  // island when it is gone.
  std::string workingStopFile;
  // How often an island sends its figures to rank 0, and how often rank 0
  // prints the archipelago line.
  double statsSeconds = 10;
  double reportSeconds = 60;
  // Rank 0: the hall of the archipelago, whose best the line gives, as a
  // single run's hall line does; "" (no hall): the strongest cell sampled
  // on the islands, by its own record.
  std::string hallDir;
};

class IslandObserver final : public RunObserver {
 public:
  // ctx is the island's own (its soup). The archipelago line goes to
  // report, on rank 0.
  IslandObserver(const Context& ctx, MessagePassing& link, Clock& clock,
                 RandomSource& random, Console& report,
                 const IslandOptions& options);

  void runStarted() override;
  void childBred(const BredChild& child) override;
  bool stopRequested() override;
  std::optional<std::string> takeMigrant() override;

  // Once the run has ended: tells every other island so (after this one's
  // last figures) and waits until each of them has ended too, dropping the
  // migrants that still arrive. Rank 0 then prints a last archipelago line.
  void leave();

  // Rank 0: the fights of every island so far, as the islands last told
  // them and this island's own.
  long archipelagoFights() const;

 private:
  struct Figures {
    long fights = 0;
    float strength = -1;  // of its strongest sampled warrior, -1 for none
    float wins = 0;
    float score = 0;
    std::string where;  // that warrior's file, from the working folder
  };

  void poll();
  void take(const Message& message);
  Figures ownFigures();
  void sendFigures();
  void printArchipelagoLine();
  double since(double earlier);

  const Context& ctx_;
  MessagePassing& link_;
  Clock& clock_;
  RandomSource& random_;
  Console& report_;
  IslandOptions options_;

  long fights_ = 0;
  bool othersEnded_ = false;
  std::set<int> ended_;  // the ranks that said they have ended
  std::deque<std::string> migrants_;
  std::map<int, Figures> figures_;  // rank 0: the last of each island
  double lastStats_ = 0;
  double lastReport_ = 0;
  long fightsAtLastReport_ = 0;
};

}  // namespace quillora
