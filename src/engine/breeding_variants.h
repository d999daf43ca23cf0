// The breeding variants a run may turn on from the command line (--variant
// NAME), each off by default: with none, a run breeds exactly as its
// settings say. Each lives in a unit of its own, named beside its member;
// breedingVariantTable() names and describes them for the command line.
#pragma once

#include <span>
#include <string_view>

namespace quillora {

struct BreedingVariants {
  // close-rounds: a close battle is fought again (close_fight_rematch.h).
  bool closeRounds = false;
  // archive-opponents: now and then a cell fights a warrior of the run's
  // archive instead of its neighbour (opponent_archive.h).
  bool archiveOpponents = false;
  // tournament: the child's parent is the best of the winner and two
  // neighbours of the loser (parent_tournament.h).
  bool tournament = false;
  // adaptive-mutation: mutation chances follow the children's diversity
  // (adaptive_mutation.h).
  bool adaptiveMutation = false;
  // yardstick-opponents: now and then a cell fights a member of the hall's
  // yardstick instead of its neighbour (yardstick_opponents.h).
  bool yardstickOpponents = false;
  // yardstick-judge: now and then a fight is judged by both warriors'
  // scores against one member of the hall's yardstick (yardstick_judge.h).
  bool yardstickJudge = false;
  // elite-grid: the best of each family kept aside and sent back into weak
  // regions of the soup (elite_grid.h).
  bool eliteGrid = false;
  // hall-crossover: now and then a child of two hall warriors of different
  // families takes a loser's place (hall_crossover.h).
  bool hallCrossover = false;
  // bench-pool: a pool beside the soup bred against the hall's set, whose
  // best now and then takes a loser's place (bench_pool.h).
  bool benchPool = false;
  // strong-tables: new random lines drawn from what strong small warriors
  // use (strong_tables.h).
  bool strongTables = false;
  // island-settings: with --islands, each island breeds with settings of
  // its own (island_settings.h).
  bool islandSettings = false;

  bool operator==(const BreedingVariants&) const = default;
};

// One variant as --variant names it and --variant help lists it. A new
// breeding method joins with a member above and a row of the table.
struct BreedingVariantRow {
  std::string_view name;  // "close-rounds"
  std::string_view help;  // one line: what the variant changes
  bool BreedingVariants::*on;
};

// Every variant, in the order --variant help lists them.
std::span<const BreedingVariantRow> breedingVariantTable();

}  // namespace quillora
