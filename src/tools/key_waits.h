// The tools' two ways of dealing with the keyboard: throwing away keys typed
// ahead, and waiting for the one key that lets the user read the screen.
#pragma once

#include "platform/console.h"

namespace quillora {

// Number of non-waiting key reads that discard keys typed ahead.
inline constexpr int kKeyDiscardReads = 200;

// Makes kKeyDiscardReads non-waiting key reads and drops what they return.
void discardPendingKeys(Console& console);

// Longest pause between two key reads of a wait; a key or an interrupt ends
// the pause at once.
inline constexpr int kKeyWaitMilliseconds = 100;

// Polls the key read, pausing between empty reads, until it returns a key,
// which is dropped. Returns true iff a key was read; returns false without
// one as soon as an interrupt (ctrl-c) is pending, so that no wait outlives
// a request to stop.
bool waitForKey(Console& console);

}  // namespace quillora
