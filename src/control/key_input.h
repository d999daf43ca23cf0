// Waiting for a key in the menu without keeping a processor busy.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/console.h"

namespace quillora {

// Pause between two key reads that found nothing.
inline constexpr int kKeyPollMilliseconds = 10;

// Polls the key read, sleeping between empty reads, until a key arrives.
// Returns the key, or "" as soon as an interrupt (ctrl-c) is pending.
std::string waitForMenuKey(Console& console, Clock& clock);

}  // namespace quillora
