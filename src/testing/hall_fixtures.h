// A hall of fame filled by hand for the tests above the hall: a warrior of
// the soup's format entered as the hall keeper enters one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall/hall_store.h"
#include "hall/warrior_identity.h"
#include "testing/soup_fixtures.h"

namespace quillora {

// Enters into the hall at dir a warrior of lines bred in cell at
// generation, with score.
inline void enterHall(const ProgramContext& ctx, const std::string& dir,
                      const std::vector<std::string>& lines, int start,
                      const std::string& cell, float generation, float score) {
  WarriorContent w;
  w.lines = lines;
  w.start = start;
  w.generation = generation;
  const std::string text = warriorText(ctx, cell, w);
  HallStore store(dir, 20);
  ASSERT_TRUE(store.prepare());
  HallCandidate c;
  c.key = programKey(warriorProgram(text));
  c.text = renamedWarrior(text, hallName(c.key), "anonymous");
  c.score = score;
  c.against = "nanozoo/*.red, 250 rounds";
  c.fights = 1000;
  c.found = "2027-01-03T04:00:00";
  c.cell = cell.substr(0, 5);
  c.generation = generation;
  c.origin = cell;
  ASSERT_EQ(store.enter(c), HallStore::Outcome::kEntered);
}

}  // namespace quillora
