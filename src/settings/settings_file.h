// Reading the settings file over the defaults, and writing the commented
// default file when there is none.
#pragma once

#include "platform/console.h"
#include "settings/settings.h"

namespace quillora {

// Reads kSettingsFileName from the current directory over settings and
// prints "Reading INI file... coresize=N". When the file does not exist, writes
// the default file instead (printing "Creating default INI file
// (coresize=N)") and leaves settings unchanged. A file that exists but
// cannot be read throws FileError and is never overwritten.
void readSettings(Settings& settings, Console& console);

// Writes the 72-line default settings file. Throws FileError.
void writeDefaultSettingsFile(const Settings& settings, Console& console);

}  // namespace quillora
