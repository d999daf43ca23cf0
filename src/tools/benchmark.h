// The benchmark of the warrior under the cursor against every opponent in
// benchdir that matches benchmask, with a scored report.
#pragma once

#include "platform/console.h"
#include "platform/shell.h"
#include "settings/program_context.h"
#include "soup/cell_naming.h"

namespace quillora {

// Benchmarks the warrior of the cursor cell. Returns toolUsedScreen.
bool benchmarkCell(const ProgramContext& ctx, CellPos cursor, Console& console,
                   Shell& shell);

}  // namespace quillora
