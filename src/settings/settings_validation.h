// Validation of the settings before anything else runs: maxpmlen and
// screenlines get their effective values, every problem is printed on a line
// of its own, and fatal problems stop the start.
#pragma once

#include "platform/console.h"
#include "settings/settings.h"

namespace quillora {

// Returns true iff no fatal problem was found; otherwise it has printed
// "Can't continue, fix INI file or remove to recreate." last.
bool validateSettings(Settings& settings, Console& console);

}  // namespace quillora
