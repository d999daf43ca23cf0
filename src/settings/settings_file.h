// Reading the settings file over the defaults, and writing the commented
// default file when there is none.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "settings/settings.h"

namespace quillora {

// Reads kSettingsFileName from the current directory over settings and
// prints "Reading INI file... coresize=N". When the file does not exist, writes
// the default file instead (printing "Creating default INI file
// (coresize=N)") and leaves settings unchanged. A file that exists but
// cannot be read throws FileError and is never overwritten.
void readSettings(Settings& settings, Console& console);

// readSettings on the settings file at path.
void readSettings(Settings& settings, Console& console,
                  const std::string& path);

// Writes the 72-line default settings file. Throws FileError.
void writeDefaultSettingsFile(const Settings& settings, Console& console);

// writeDefaultSettingsFile to the file at path.
void writeDefaultSettingsFile(const Settings& settings, Console& console,
                              const std::string& path);

// Returns the text of the default settings file for the values in settings,
// every line ended by CR LF.
std::string defaultSettingsFileText(const Settings& settings);

// One line of the settings file split into key and value: everything from
// the first ";" dropped, spaces trimmed at both ends, the key up to the first
// space and the value after it without its leading spaces. Both views point
// into the line.
struct SettingLine {
  std::string_view key;
  std::string_view value;
};
SettingLine parseSettingLine(std::string_view line);

// Applies every line of text, the content of a settings file, over settings:
// unknown keys are ignored, the last line of a key wins, and the first line
// of a token table replaces the table while every line appends its value and
// one space.
void applySettingsText(std::string_view text, Settings& settings);

}  // namespace quillora
