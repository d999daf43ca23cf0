// The options menu: seven display and benchmark settings changed in memory
// while the program runs.
#pragma once

#include "platform/console.h"
#include "settings/program_context.h"

namespace quillora {

// Runs until X is pressed.
void optionsMenu(ProgramContext& ctx, Console& console);

}  // namespace quillora
