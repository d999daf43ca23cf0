// What an evolution run does next: which cells each fight draws, which cells
// the fights in flight hold, and which drawn fights wait for cells still
// held. The run loop asks it for the next step toward a fight in a free
// slot, does that step (a migrant placed, a cell filled, a battle started)
// and tells it which slot's battle finished; the plan itself reads no file
// and starts nothing.
//
// A fight holds its two cells and their neighbours while its battle runs,
// so that no two fights in flight ever touch one cell. A fight drawn on
// cells still held waits, holding nothing, while fights drawn after it may
// start; it is looked at again only when the fight it waits for has ended.
// The plan draws no more once twice as many fights as slots wait, and at
// most as many as slots wait for any one fight: a draw beyond that share is
// dropped (a migrant never is), so that the draws piled behind one long
// battle never fill the queue and stop the other slots.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_observer.h"
#include "platform/random_source.h"
#include "settings/program_context.h"
#include "soup/cell_naming.h"

namespace quillora {

class RunPlan {
 public:
  // One step toward a fight, for the loop to do before it asks again.
  struct Work {
    enum class Kind {
      kPlaceMigrant,  // write migrant into cell
      kFill,          // give cell a new warrior if it has none
      kFight,         // start the battle of cell against second in slot
    };
    Kind kind = Kind::kFill;
    int slot = 0;  // the free slot that the fight is drawn for
    CellPos cell;
    CellPos second;
    std::string migrant;
    std::vector<CellPos> held;  // kFight: the cells the fight holds
  };

  // The fighters of a fight in flight, in battle order.
  struct Fight {
    CellPos first;
    CellPos second;
  };

  // Draws on ctx's soup from random; asks migrants (when given) for a
  // warrior to place at every new draw. A fight holds the cells within reach
  // of each fighter (1: its neighbours; the soup's border at most).
  // REQUIRES: slots >= 1, reach >= 1.
  RunPlan(const ProgramContext& ctx, RandomSource& random, int slots,
          RunObserver* migrants, int reach = 1);

  // True iff a slot has no fight in flight.
  bool slotFree() const;
  // Returns the next step toward a fight in a free slot, drawing a new
  // fight when no waiting one can go on; nullopt when none can go on now
  // (every waiting draw waits for cells held, and no more may be drawn).
  // A kFight step puts the fight in flight in the slot.
  // REQUIRES: slotFree().
  std::optional<Work> next();
  // The battle of slot has finished: returns its fight, whose cells are
  // free again. REQUIRES: a fight in flight in slot.
  Fight finished(int slot);

  int waiting() const { return static_cast<int>(waiting_.size()); }
  // The fights put in flight so far.
  long started() const { return fights_; }

 private:
  // A fight drawn and not yet started: what it has drawn so far.
  struct Draw {
    std::optional<std::string> migrant;  // taken, not yet placed
    CellPos migrantCell;
    std::optional<CellPos> first;
    std::vector<CellPos> firstRegion;  // once first is drawn
    bool firstFilled = false;
    std::optional<CellPos> second;
    std::vector<CellPos> held;  // both regions, once second is drawn
    bool secondFilled = false;
    // The fight it waits for (its slot and number), if any.
    int waitSlot = -1;
    long waitFight = 0;
  };
  struct InFlight {
    Fight fight;
    std::vector<CellPos> held;
    long number = 0;  // 1 for the run's first fight
    int waiters = 0;  // draws that wait for it
  };

  // Takes draw as far as the cells allow: the step it gives, or nullopt
  // when it waits (or is dropped, with dropped set).
  std::optional<Work> advance(Draw& draw, int slot, bool& dropped);
  // Returns true iff draw must wait for cells: it then waits for the fight
  // that holds the first of them, or, when that fight has its share of
  // waiting draws already, dropped is set.
  bool mustWait(Draw& draw, const std::vector<CellPos>& cells, bool& dropped);
  // True iff the fight that draw waits for is still in flight.
  bool waits(const Draw& draw) const;
  int freeSlot() const;
  CellPos randomCell();
  std::vector<CellPos> regionAround(CellPos fighter) const;
  std::size_t index(CellPos c) const;

  const ProgramContext& ctx_;
  RandomSource& random_;
  RunObserver* migrants_;
  std::vector<std::optional<InFlight>> slots_;
  // The slot whose fight holds each cell of the soup and its border (the
  // neighbours of edge cells lie on it), -1 for none.
  std::vector<int> holder_;
  int columns_;
  int reach_;
  std::deque<Draw> waiting_;  // in the order drawn
  std::size_t maxWaiting_;
  int maxWaitersEach_;
  long fights_ = 0;  // fights started
};

}  // namespace quillora
