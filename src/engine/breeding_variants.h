// The breeding variants a run may turn on from the command line, each off by
// default: with none, a run breeds exactly as its settings say. Each lives in
// a unit of its own, named beside its flag.
#pragma once

namespace quillora {

struct BreedingVariants {
  // --close-rounds: a close battle is fought again (close_fight_rematch.h).
  bool closeRounds = false;
  // --archive-opponents: now and then a cell fights a warrior of the run's
  // archive instead of its neighbour (opponent_archive.h).
  bool archiveOpponents = false;
  // --tournament: the child's parent is the best of the winner and two
  // neighbours of the loser (parent_tournament.h).
  bool tournament = false;
  // --adaptive-mutation: mutation chances follow the children's diversity
  // (adaptive_mutation.h).
  bool adaptiveMutation = false;
  // --yardstick-opponents: now and then a cell fights a member of the hall's
  // yardstick instead of its neighbour (yardstick_opponents.h).
  bool yardstickOpponents = false;
  // --yardstick-judge: now and then a fight is judged by both warriors'
  // scores against one member of the hall's yardstick (yardstick_judge.h).
  bool yardstickJudge = false;

  bool operator==(const BreedingVariants&) const = default;
};

}  // namespace quillora
