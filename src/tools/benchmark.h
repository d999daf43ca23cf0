// The benchmark of the warrior under the cursor against every opponent in
// benchdir that matches benchmask, with a scored report.
#pragma once

#include "control/context.h"
#include "platform/console.h"
#include "platform/shell.h"

namespace quillora {

// Returns toolUsedScreen.
bool benchmarkCell(Context& ctx, Console& console, Shell& shell);

}  // namespace quillora
