// The menu's tools for the warrior under the cursor: list its file, run it
// alone in the visual simulator, or fight it against a neighbour there.
// Each returns toolUsedScreen: true iff it wrote to the screen and the soup
// must be redrawn.
#pragma once

#include <string>

#include "control/context.h"
#include "platform/console.h"
#include "platform/shell.h"

namespace quillora {

bool listCell(Context& ctx, Console& console, Shell& shell);
bool runCell(Context& ctx, Console& console, Shell& shell);
// key is "1".."9": the keypad direction of the opponent (5 is the cell itself).
// What the simulator prints at its end (the final scores) stays on the
// screen with "(press any key)" until one key.
bool battleCell(Context& ctx, Console& console, Shell& shell, char key);

// Shows a text file page by page (or through listprog when set).
void listFile(Context& ctx, Console& console, Shell& shell,
              const std::string& path);

}  // namespace quillora
