// The menu's view of the hall of fame: a ranked table of its warriors and
// the progress chart drawn in the terminal. B benchmarks and L lists the
// hall's best; any other key returns to the menu.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/shell.h"
#include "settings/program_context.h"
#include "tools/hall/hall_yardstick.h"

namespace quillora {

inline constexpr const char* kHallViewKeys =
    "(B) bench the best  (L) list the best  any other key returns";
inline constexpr const char* kHallEmpty =
    "The hall of fame is empty: it fills while the soup evolves.";

// Shows the hall in dir until a key other than B or L; returns when an
// interrupt arrives. The screen is always used. Where the best was measured
// against yardstick, a line tells where it stands among the set's members.
void showHall(const ProgramContext& ctx, Console& console, Shell& shell,
              const std::string& dir, const HallYardstick& yardstick);

// The table's heading and one row of it, as shown.
std::string hallTableHeading();

}  // namespace quillora
