// The options menu: seven display and benchmark settings changed in memory
// while the program runs.
#pragma once

#include "control/context.h"
#include "platform/console.h"

namespace quillora {

// Runs until X is pressed.
void optionsMenu(Context& ctx, Console& console);

}  // namespace quillora
