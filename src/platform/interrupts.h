// The program's own ctrl-c flag. The SIGINT handler only counts; the run
// loop, the menu and every wait check the count and end cleanly, so no
// warrior file is left half-written and the terminal is always restored.
#pragma once

namespace quillora {

// Installs the handlers: SIGINT counts interrupts; SIGTERM and SIGHUP also
// count, as a request to end the program.
void installInterruptHandlers();

// Number of interrupts since the last clearInterrupts().
int interruptCount();
void clearInterrupts();
// Tests use this to act as if ctrl-c had been pressed.
void simulateInterrupt();

}  // namespace quillora
