/*
 * Polls for a key, looking for interrupts before each read, so ctrl-c wins over waiting keys.
 */
#include "control/key_input.h"

#include "platform/interrupts.h"

namespace quillora {

std::string waitForMenuKey(Console& console, Clock& clock) {
  for (;;) {
    if (interruptCount() > 0) return {};
    std::string key = console.readKey();
    if (!key.empty()) return key;
    clock.sleepMilliseconds(kKeyPollMilliseconds);
  }
}

}  // namespace quillora
