// The benchmark of the warrior under the cursor against every opponent in
// benchdir that matches benchmask, with a scored report.
#pragma once

#include <optional>
#include <string>

#include "control/context.h"
#include "platform/console.h"
#include "platform/shell.h"
#include "settings/settings.h"

namespace quillora {

// Returns toolUsedScreen.
bool benchmarkCell(Context& ctx, Console& console, Shell& shell);

// The benchmark of the warrior file at path with its report, as for the
// cursor cell. REQUIRES: the file holds a warrior.
void benchmarkFile(Context& ctx, Console& console, Shell& shell,
                   const std::string& path);

// Measures the warrior file at warriorPath as the benchmark does (the same
// opponents, simulator command lines and adjusted score), without a screen
// or a report. The simulator's output goes into outputFile, which is
// removed afterwards. Returns the adjusted score, or nullopt iff no battle
// gave a score, a file could not be written or a battle's shell could not
// be started.
std::optional<float> measureBenchmark(const Settings& settings, Shell& shell,
                                      const std::string& warriorPath,
                                      const std::string& outputFile);

}  // namespace quillora
