#include "control/run_plan.h"

#include <utility>

namespace quillora {
namespace {

// The cells a fight reads or writes around one fighter: the fighter and its
// eight neighbours (without wrap-around, as the survey of the winner's
// neighbours reads them).
std::vector<CellPos> regionOf(CellPos centre) {
  std::vector<CellPos> cells{centre};
  for (int d = 0; d < 8; ++d) {
    cells.push_back(neighbourOf(centre.x, centre.y, d));
  }
  return cells;
}

}  // namespace

RunPlan::RunPlan(const ProgramContext& ctx, RandomSource& random, int slots,
                 RunObserver* migrants, int reach)
    : ctx_(ctx),
      random_(random),
      migrants_(migrants),
      slots_(static_cast<std::size_t>(slots)),
      holder_(static_cast<std::size_t>(ctx.settings.xsize + 2) *
                  static_cast<std::size_t>(ctx.settings.ysize + 2),
              -1),
      columns_(static_cast<int>(ctx.settings.xsize) + 2),
      reach_(reach),
      // On the default soup with 14 in flight about nine draws in ten meet
      // a cell in flight; twice as many waiting draws as slots keep the
      // slots full.
      maxWaiting_(2 * slots_.size()),
      maxWaitersEach_(slots) {}

bool RunPlan::slotFree() const { return freeSlot() >= 0; }

std::vector<CellPos> RunPlan::regionAround(CellPos fighter) const {
  if (reach_ == 1) return regionOf(fighter);
  std::vector<CellPos> cells;
  const int xsize = static_cast<int>(ctx_.settings.xsize);
  const int ysize = static_cast<int>(ctx_.settings.ysize);
  for (int dy = -reach_; dy <= reach_; ++dy) {
    for (int dx = -reach_; dx <= reach_; ++dx) {
      const CellPos c{fighter.x + dx, fighter.y + dy};
      if (c.x >= 0 && c.y >= 0 && c.x <= xsize + 1 && c.y <= ysize + 1) {
        cells.push_back(c);
      }
    }
  }
  return cells;
}

int RunPlan::freeSlot() const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) return static_cast<int>(i);
  }
  return -1;
}

std::optional<RunPlan::Work> RunPlan::next() {
  const int slot = freeSlot();
  for (auto draw = waiting_.begin(); draw != waiting_.end();) {
    if (waits(*draw)) {
      ++draw;
      continue;
    }
    bool dropped = false;
    std::optional<Work> work = advance(*draw, slot, dropped);
    if (work) {
      if (work->kind == Work::Kind::kFight) waiting_.erase(draw);
      return work;
    }
    draw = dropped ? waiting_.erase(draw) : draw + 1;
  }
  // Dropped draws are drawn again, up to as many times as draws may wait,
  // so that a soup whose every cell is held gives up soon.
  for (std::size_t drops = 0;
       waiting_.size() < maxWaiting_ && drops < maxWaiting_;) {
    Draw& draw = waiting_.emplace_back();
    if (migrants_ != nullptr) {
      draw.migrant = migrants_->takeMigrant();
      if (draw.migrant) draw.migrantCell = randomCell();
    }
    bool dropped = false;
    std::optional<Work> work = advance(draw, slot, dropped);
    if (work) {
      if (work->kind == Work::Kind::kFight) waiting_.pop_back();
      return work;
    }
    if (dropped) {
      waiting_.pop_back();
      ++drops;
    }
  }
  return std::nullopt;
}

std::optional<RunPlan::Work> RunPlan::advance(Draw& draw, int slot,
                                              bool& dropped) {
  Work work;
  work.slot = slot;
  if (draw.migrant) {
    if (mustWait(draw, {draw.migrantCell}, dropped)) return std::nullopt;
    work.kind = Work::Kind::kPlaceMigrant;
    work.cell = draw.migrantCell;
    work.migrant = std::move(*draw.migrant);
    draw.migrant.reset();
    return work;
  }
  // What a waiting draw needs is worked out once.
  if (!draw.first) {
    draw.first = randomCell();
    draw.firstRegion = regionAround(*draw.first);
  }
  if (!draw.firstFilled) {
    if (mustWait(draw, draw.firstRegion, dropped)) return std::nullopt;
    draw.firstFilled = true;
    work.kind = Work::Kind::kFill;
    work.cell = *draw.first;
    return work;
  }
  if (!draw.second) {
    draw.second = randomNeighbour(ctx_, random_, draw.first->x, draw.first->y);
    draw.held = regionAround(*draw.second);
    draw.held.insert(draw.held.end(), draw.firstRegion.begin(),
                     draw.firstRegion.end());
  }
  if (mustWait(draw, draw.held, dropped)) return std::nullopt;
  if (!draw.secondFilled) {
    draw.secondFilled = true;
    work.kind = Work::Kind::kFill;
    work.cell = *draw.second;
    return work;
  }
  for (const CellPos c : draw.held) holder_[index(c)] = slot;
  slots_[static_cast<std::size_t>(slot)] =
      InFlight{{*draw.first, *draw.second}, draw.held, ++fights_, 0};
  work.kind = Work::Kind::kFight;
  work.cell = *draw.first;
  work.second = *draw.second;
  work.held = std::move(draw.held);
  return work;
}

bool RunPlan::mustWait(Draw& draw, const std::vector<CellPos>& cells,
                       bool& dropped) {
  for (const CellPos c : cells) {
    const int holder = holder_[index(c)];
    if (holder < 0) continue;
    InFlight& fight = *slots_[static_cast<std::size_t>(holder)];
    // A migrant is never dropped: it is a warrior from elsewhere.
    if (fight.waiters >= maxWaitersEach_ && !draw.migrant) {
      dropped = true;
      return true;
    }
    ++fight.waiters;
    draw.waitSlot = holder;
    draw.waitFight = fight.number;
    return true;
  }
  return false;
}

bool RunPlan::waits(const Draw& draw) const {
  if (draw.waitSlot < 0) return false;
  const std::optional<InFlight>& fight =
      slots_[static_cast<std::size_t>(draw.waitSlot)];
  return fight && fight->number == draw.waitFight;
}

RunPlan::Fight RunPlan::finished(int slot) {
  std::optional<InFlight>& held = slots_[static_cast<std::size_t>(slot)];
  for (const CellPos c : held->held) holder_[index(c)] = -1;
  const Fight fight = held->fight;
  held.reset();
  return fight;
}

// Column first, then row; in double precision, so that r just below 1 never
// rounds up to a column or row outside the soup.
CellPos RunPlan::randomCell() {
  const int x = static_cast<int>(random_.next() *
                                 static_cast<double>(ctx_.settings.xsize)) +
                1;
  const int y = static_cast<int>(random_.next() *
                                 static_cast<double>(ctx_.settings.ysize)) +
                1;
  return {x, y};
}

std::size_t RunPlan::index(CellPos c) const {
  return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(columns_) +
         static_cast<std::size_t>(c.x);
}

}  // namespace quillora
