// Islands with settings of their own: with island-settings each island of
// an archipelago breeds with a variation of the settings that rank 0 read,
// by its rank, so that the islands' soups settle into different basins and
// their migrants carry one basin's strength into another. The variations
// are kIslandVariations rows, taken in turn (rank 0, and every row count
// after it, breeds with the settings as they are). The settings file stays
// as it is.
#pragma once

#include <string>

#include "settings/settings.h"

namespace quillora {

inline constexpr int kIslandVariations = 6;

// Changes settings for the island of rank; returns what it changed, e.g.
// "crossmode 4" ("" for nothing).
std::string varyIslandSettings(Settings& settings, int rank);

}  // namespace quillora
