/*
 * Picks the cell that breeds by comparing wins times score, starting from the winner's record and
 * replacing it when a drawn neighbour of the loser is strictly better. One string buffer serves
 * the cell reads, one after another.
 */
#include "engine/parent_tournament.h"

#include <string>

#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

bool inSoup(const ProgramContext& ctx, CellPos c) {
  return c.x >= 1 && c.y >= 1 && c.x <= static_cast<int>(ctx.settings.xsize) &&
         c.y <= static_cast<int>(ctx.settings.ysize);
}

float strength(std::string_view text) {
  const WarriorHeader header = scanWarriorHeader(text);
  return header.wins * header.score;
}

}  // namespace

CellPos tournamentParent(const ProgramContext& ctx, RandomSource& random,
                         CellStore& cells, CellPos winner, CellPos loser,
                         std::optional<std::string_view> winnerText) {
  std::string text;
  // If the winner's file is not readable, 0 stays the mark to beat, so an entrant without wins
  // still cannot replace it.
  float best = 0;
  if (winnerText) {
    best = strength(*winnerText);
  } else if (cells.read(cellPath(ctx, winner.x, winner.y), text)) {
    best = strength(text);
  }
  CellPos parent = winner;
  for (int i = 0; i < kTournamentEntrants; ++i) {
    // A draw of 0.3 gives 2.4, hence direction 2.
    const int d = static_cast<int>(random.next() * 8.0);
    const CellPos entrant = neighbourOf(loser.x, loser.y, d);
    if (!inSoup(ctx, entrant) ||
        (entrant.x == winner.x && entrant.y == winner.y) ||
        !cells.read(cellPath(ctx, entrant.x, entrant.y), text)) {
      continue;
    }
    const float value = strength(text);
    if (value > best) {
      best = value;
      parent = entrant;
    }
  }
  return parent;
}

}  // namespace quillora
