// Reads what a soup cell holds: the bookkeeping comment lines of its warrior
// file (origin, species, generation, wins, score) and its instruction count.
// A file that cannot be opened reads as an empty warrior (length 0).
#pragma once

#include <string>

#include "settings/program_context.h"
#include "soup/warrior_format.h"

namespace quillora {

// The header of the cell (x, y), which need not lie inside the soup.
WarriorHeader readWarriorHeader(const ProgramContext& ctx, int x, int y);

// The header of the warrior file at path. Throws FileError when an opened
// file cannot be read.
WarriorHeader readWarriorHeaderFile(const std::string& path);

// The same scan over a file's text already in memory.
WarriorHeader scanWarriorHeader(std::string_view text);

}  // namespace quillora
