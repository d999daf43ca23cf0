/*
 * Reads keys from the console, either a fixed number of times or until a key or an interrupt
 * comes.
 */
#include "tools/key_waits.h"

#include "platform/interrupts.h"

namespace quillora {

void discardPendingKeys(Console& console) {
  for (int i = 0; i < kKeyDiscardReads; ++i) console.readKey();
}

bool waitForKey(Console& console) {
  // Checked before each read, so a pending interrupt wins over a key already typed.
  while (interruptCount() == 0) {
    if (!console.readKey().empty()) return true;
    console.waitForInput(kKeyWaitMilliseconds);
  }
  return false;
}

}  // namespace quillora
