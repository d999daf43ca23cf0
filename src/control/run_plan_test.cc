#include "control/run_plan.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "testing/scripted_random.h"

namespace quillora {
namespace {

std::string cellText(CellPos c) {
  return std::to_string(c.x) + "," + std::to_string(c.y);
}

std::string describe(const std::optional<RunPlan::Work>& work) {
  if (!work) return "none";
  const std::string slot = " in slot " + std::to_string(work->slot);
  switch (work->kind) {
    case RunPlan::Work::Kind::kPlaceMigrant:
      return "place " + work->migrant + " at " + cellText(work->cell) + slot;
    case RunPlan::Work::Kind::kFill:
      return "fill " + cellText(work->cell) + slot;
    case RunPlan::Work::Kind::kFight:
      return "fight " + cellText(work->cell) + " " + cellText(work->second) +
             slot + ", holding " + std::to_string(work->held.size());
  }
  return "?";
}

// Hands out the migrants of a list, one per question.
class ListedMigrants final : public RunObserver {
 public:
  explicit ListedMigrants(std::deque<std::optional<std::string>> migrants)
      : migrants_(std::move(migrants)) {}
  std::optional<std::string> takeMigrant() override {
    if (migrants_.empty()) return std::nullopt;
    std::optional<std::string> m = migrants_.front();
    migrants_.pop_front();
    return m;
  }

 private:
  std::deque<std::optional<std::string>> migrants_;
};

struct Step {
  std::string op;        // "next" or "finish N"
  std::string expected;  // describe() of next, or the fighters finished
};

struct Case {
  const char* what;
  int xsize, ysize, slots;
  // The draws in order: "x,y" is a cell (column, then row), "dN" the
  // direction N of a neighbour (3: to the right, 7: to the left).
  std::vector<std::string> draws;
  std::deque<std::optional<std::string>> migrants;  // none: no observer
  std::vector<Step> steps;
};

// Each case scripts the random draws exactly (a draw beyond the script fails
// the test), so a step that draws when it should not is caught as well.
const Case kCases[] = {
    {"a fight fills both cells, then starts",
     20,
     10,
     2,
     {"5,5", "d3"},
     {},
     {{"next", "fill 5,5 in slot 0"},
      {"next", "fill 6,5 in slot 0"},
      {"next", "fight 5,5 6,5 in slot 0, holding 18"},
      {"finish 0", "5,5 6,5"}}},
    {"a draw on held cells waits while one drawn after it starts",
     20,
     10,
     2,
     {"5,5", "d3", "7,5", "15,5", "d7", "d3"},
     {},
     {{"next", "fill 5,5 in slot 0"},
      {"next", "fill 6,5 in slot 0"},
      {"next", "fight 5,5 6,5 in slot 0, holding 18"},
      {"next", "fill 15,5 in slot 1"},
      {"next", "fill 14,5 in slot 1"},
      {"next", "fight 15,5 14,5 in slot 1, holding 18"},
      // The waiting draw goes on first once its cells are free, without a
      // new draw.
      {"finish 0", "5,5 6,5"},
      {"next", "fill 7,5 in slot 0"},
      {"next", "fill 8,5 in slot 0"},
      {"next", "fight 7,5 8,5 in slot 0, holding 18"}}},
    {"a draw whose second fighter's cells are held waits, its first filled",
     20,
     10,
     2,
     {"5,5", "d3", "9,5", "d7", "15,5", "d3"},
     {},
     {{"next", "fill 5,5 in slot 0"},
      {"next", "fill 6,5 in slot 0"},
      {"next", "fight 5,5 6,5 in slot 0, holding 18"},
      {"next", "fill 9,5 in slot 1"},
      {"next", "fill 15,5 in slot 1"},
      {"next", "fill 16,5 in slot 1"},
      {"next", "fight 15,5 16,5 in slot 1, holding 18"},
      {"finish 0", "5,5 6,5"},
      {"next", "fill 8,5 in slot 0"},
      {"next", "fight 9,5 8,5 in slot 0, holding 18"}}},
    // At most as many draws as slots wait for one fight; those beyond are
    // dropped, and a draw elsewhere still starts.
    {"a fight's share of waiting draws, then drops",
     20,
     10,
     2,
     {"5,5", "d3", "5,4", "6,6", "4,5", "15,5", "d3"},
     {},
     {{"next", "fill 5,5 in slot 0"},
      {"next", "fill 6,5 in slot 0"},
      {"next", "fight 5,5 6,5 in slot 0, holding 18"},
      {"next", "fill 15,5 in slot 1"},
      {"next", "fill 16,5 in slot 1"},
      {"next", "fight 15,5 16,5 in slot 1, holding 18"},
      {"finish 0", "5,5 6,5"},
      {"next", "fill 5,4 in slot 0"}}},
    // A soup that one fight fills: a few draws wait, the rest are dropped,
    // and the plan gives up until the fight ends.
    {"every cell held",
     3,
     3,
     2,
     {"2,2", "d3", "1,1", "3,3", "2,1", "1,3", "3,1", "2,3"},
     {},
     {{"next", "fill 2,2 in slot 0"},
      {"next", "fill 3,2 in slot 0"},
      {"next", "fight 2,2 3,2 in slot 0, holding 18"},
      {"next", "none"}}},
    {"a migrant waits for its cell",
     20,
     10,
     3,
     {"5,5", "d3", "6,6", "12,2", "d3"},
     {std::nullopt, "M", std::nullopt},
     {{"next", "fill 5,5 in slot 0"},
      {"next", "fill 6,5 in slot 0"},
      {"next", "fight 5,5 6,5 in slot 0, holding 18"},
      {"next", "fill 12,2 in slot 1"},
      {"next", "fill 13,2 in slot 1"},
      {"next", "fight 12,2 13,2 in slot 1, holding 18"},
      {"finish 0", "5,5 6,5"},
      {"next", "place M at 6,6 in slot 0"}}},
};

TEST(RunPlanTest, DrawsWaitsAndStartsFightsAsTheirCellsAllow) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ProgramContext ctx;
    ctx.settings.xsize = static_cast<float>(c.xsize);
    ctx.settings.ysize = static_cast<float>(c.ysize);
    ScriptedRandom random;
    random.setStrict(true);
    for (const std::string& draw : c.draws) {
      if (draw[0] == 'd') {
        random.push((std::stof(draw.substr(1)) + 0.5f) / 8);
        continue;
      }
      const std::size_t comma = draw.find(',');
      random.push((std::stof(draw.substr(0, comma)) - 0.5f) / c.xsize);
      random.push((std::stof(draw.substr(comma + 1)) - 0.5f) / c.ysize);
    }
    ListedMigrants migrants(c.migrants);
    RunPlan plan(ctx, random, c.slots,
                 c.migrants.empty() ? nullptr : &migrants);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.op + " -> " + step.expected);
      if (step.op == "next") {
        ASSERT_TRUE(plan.slotFree());
        EXPECT_EQ(describe(plan.next()), step.expected);
      } else {
        const RunPlan::Fight fight =
            plan.finished(std::stoi(step.op.substr(7)));
        EXPECT_EQ(cellText(fight.first) + " " + cellText(fight.second),
                  step.expected);
      }
    }
    EXPECT_EQ(random.remaining(), 0u);
  }
}

// With every slot busy there is no free slot to ask for; a finish frees one.
TEST(RunPlanTest, AFullPlanHasNoFreeSlotUntilAFightFinishes) {
  ProgramContext ctx;
  ctx.settings.xsize = 20;
  ctx.settings.ysize = 10;
  ScriptedRandom random{0.2f, 0.45f, 0.4f};
  RunPlan plan(ctx, random, 1, nullptr);
  while (plan.slotFree()) ASSERT_NE(describe(plan.next()), "none");
  EXPECT_EQ(plan.waiting(), 0);
  plan.finished(0);
  EXPECT_TRUE(plan.slotFree());
}

}  // namespace
}  // namespace quillora
