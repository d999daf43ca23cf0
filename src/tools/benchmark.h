// The benchmark of the warrior under the cursor against every opponent in
// benchdir that matches benchmask, with a scored report.
#pragma once

#include <optional>
#include <string>

#include "battle/battle_path.h"
#include "platform/console.h"
#include "platform/shell.h"
#include "settings/program_context.h"
#include "settings/settings.h"
#include "soup/cell_naming.h"

namespace quillora {

// Benchmarks the warrior of the cursor cell, its battles fought on path (the
// shell's runs through shell). Returns toolUsedScreen.
bool benchmarkCell(const ProgramContext& ctx, CellPos cursor, Console& console,
                   Shell& shell, const BattlePath& path);

// The benchmark of the warrior file at warriorPath with its report, as for
// the cursor cell. REQUIRES: the file holds a warrior.
void benchmarkFile(const ProgramContext& ctx, Console& console, Shell& shell,
                   const BattlePath& path, const std::string& warriorPath);

// Measures the warrior file at warriorPath as the benchmark does through
// the shell (the same opponents, simulator command lines and adjusted
// score), without a screen or a report. The simulator's output goes into
// outputFile, which is removed afterwards. Returns the adjusted score, or
// nullopt iff no battle gave a score, a file could not be written or a
// battle's shell could not be started.
std::optional<float> measureBenchmark(const Settings& settings, Shell& shell,
                                      const std::string& warriorPath,
                                      const std::string& outputFile);

}  // namespace quillora
