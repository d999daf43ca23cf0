// Reads what a soup cell holds: the bookkeeping comment lines of its warrior
// file (origin, species, generation, wins, score) and its instruction count.
// A file that cannot be opened reads as an empty warrior (length 0).
#pragma once

#include <optional>
#include <string>

#include "settings/program_context.h"
#include "soup/warrior_format.h"

namespace quillora {

// The header of the cell (x, y), which need not lie inside the soup.
WarriorHeader readWarriorHeader(const ProgramContext& ctx, int x, int y);

// The header of the warrior file at path. Throws FileError when an opened
// file cannot be read.
WarriorHeader readWarriorHeaderFile(const std::string& path);

// The same scan over a file's text already in memory. Win records out of
// range read as below.
WarriorHeader scanWarriorHeader(std::string_view text);

// The largest win count a ";wins" line keeps: the largest that its number
// text (at most 7 digits) writes whole.
inline constexpr float kMaxWins = 9999999.0f;

// The count of a ";wins" value: one below 0, infinite or not a number is no
// count (0); a finite one above kMaxWins is kMaxWins.
float winsValue(float raw);
// The average of a ";score" value, in points per 100 rounds: nullopt (no
// score) for one below 0, above 300 or not a number.
std::optional<float> scoreValue(float raw);

}  // namespace quillora
