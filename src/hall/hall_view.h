// The menu's view of the hall of fame: a ranked table of its warriors' files
// and the progress chart drawn in the terminal. The arrows select a warrior
// (the best at first); B benchmarks, L lists and X exports it as a warrior
// ready for a hill; any other key returns to the menu.
#pragma once

#include <string>

#include "battle/battle_path.h"
#include "hall/hall_yardstick.h"
#include "platform/console.h"
#include "platform/shell.h"
#include "settings/program_context.h"

namespace quillora {

inline constexpr const char* kHallViewKeys =
    "arrows select  (B) bench  (L) list  (X) export  any other key returns";
inline constexpr const char* kHallEmpty =
    "The hall of fame is empty: it fills while the soup evolves.";

// Shows the hall in dir until a key other than an arrow, B, L or X; returns
// when an interrupt arrives. The screen is always used, at its whole width.
// Where the best was measured against yardstick, a line tells where it
// stands among the set's members. Key B's battles are fought on path.
void showHall(const ProgramContext& ctx, Console& console, Shell& shell,
              const BattlePath& path, const std::string& dir,
              const HallYardstick& yardstick);

// The table's heading, as shown after the selection mark's column; wide:
// with the warriors' names after the other columns.
std::string hallTableHeading(bool wide = false);

}  // namespace quillora
