#include "platform/interrupts.h"

#include <csignal>

namespace quillora {
namespace {

volatile std::sig_atomic_t gInterrupts = 0;

}  // namespace

void installInterruptHandlers() {}  // not built yet
int interruptCount() { return gInterrupts; }
void clearInterrupts() { gInterrupts = 0; }
void simulateInterrupt() { gInterrupts = gInterrupts + 1; }

}  // namespace quillora
