// The menu's tools for the warrior under the cursor: list its file, run it
// alone in the visual simulator, or fight it against a neighbour there.
// Each returns toolUsedScreen: true iff it wrote to the screen and the soup
// must be redrawn.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/shell.h"
#include "settings/program_context.h"
#include "soup/cell_naming.h"

namespace quillora {

// cursor is the cell under the menu's cursor.
bool listCell(const ProgramContext& ctx, CellPos cursor, Console& console,
              Shell& shell);
bool runCell(const ProgramContext& ctx, CellPos cursor, Console& console,
             Shell& shell);
// key is "1".."9": the keypad direction of the opponent (5 is the cell itself).
bool battleCell(const ProgramContext& ctx, CellPos cursor, Console& console,
                Shell& shell, char key);

// Shows a text file page by page (or through listprog when set).
void listFile(const ProgramContext& ctx, Console& console, Shell& shell,
              const std::string& path);

}  // namespace quillora
