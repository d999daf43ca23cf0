// The child's parent chosen by a small tournament instead of the winner
// alone: the winner of the fight and kTournamentEntrants cells drawn among
// the loser's eight neighbours (one draw each, no wrap-around), of which the
// one with the highest wins x score breeds the child; the winner keeps ties,
// and a drawn cell outside the soup, without a warrior, or the winner itself
// enters nothing. So a strong cell beside the loser may fill it although it
// did not fight. A parent beside the loser has its mates two cells from the
// fighters: the run then owns the cells within kTournamentReach of each.
#pragma once

#include <optional>
#include <string_view>

#include "platform/random_source.h"
#include "settings/program_context.h"
#include "soup/cell_naming.h"
#include "soup/cell_store.h"

namespace quillora {

inline constexpr int kTournamentEntrants = 2;
inline constexpr int kTournamentReach = 2;

// Returns the cell whose warrior breeds the child over the loser. winnerText
// is the winner's file as it now is, when the caller knows it. Throws
// FileError when an opened cell file cannot be read.
CellPos tournamentParent(const ProgramContext& ctx, RandomSource& random,
                         CellStore& cells, CellPos winner, CellPos loser,
                         std::optional<std::string_view> winnerText);

}  // namespace quillora
