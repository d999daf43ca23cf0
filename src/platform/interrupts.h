// The program's own ctrl-c flag, and the handlers that keep the terminal
// usable on every way out. The SIGINT handler only counts; the run loop, the
// menu and every wait check the count and end cleanly, so that no warrior
// file is left half-written and the terminal is always restored.
//
// Contract for the loops (run loop, menu, tools, waits):
// - interruptCount() rises by one for every ctrl-c (SIGINT), SIGTERM and
//   SIGHUP, and interruptWakeDescriptor() turns readable. Nothing else
//   happens in the handler: the program goes on where it was, and a
//   blocking call may return early (a sleep, a key wait, a line input; an
//   output or a child wait carries on). Check the count at the points where
//   a loop may stop: the run loop where it checks for Esc, every key wait,
//   the start-up pause; the wait for battles in flight (waitForDescriptors)
//   ends at once.
// - The battles of a run have process groups of their own, which a ctrl-c
//   typed in the terminal does not reach: the run kills them when the wait
//   for them ends on an interrupt, whatever the simulator does with SIGINT.
//   Every other child the shell runs (the visual simulator, the tools)
//   shares the terminal's foreground process group and gets SIGINT at its
//   default, so a ctrl-c ends it.
// - terminationRequested() turns true with SIGTERM or SIGHUP and stays
//   true: the program must end, with its usual clean-up, as soon as it can.
// - A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) and SIGQUIT restore
//   the terminal as far as a signal handler can and then end the program
//   with the signal's usual action.
//
// main calls installInterruptHandlers() first, before any console is used:
// the screen library leaves signals alone that already have a handler.
#pragma once

namespace quillora {

// Installs the handlers described above. Calls after the first do nothing.
void installInterruptHandlers();

// Makes a write to a pipe whose reader has gone fail instead of ending the
// program, so that a process whose output is cut off (an island when
// mpirun ends the job) still cleans up.
void ignoreBrokenPipes();

// Number of interrupts since the last clearInterrupts().
int interruptCount();
// Forgets the interrupts counted so far; a termination request stays.
void clearInterrupts();
// The signal (SIGINT, SIGTERM or SIGHUP) that arrived last; 0 when none has.
int lastInterruptSignal();
// Ends the program by the signal that arrived last (SIGINT when none has),
// at its default action, as a program ended by it at once would end: a
// shell sees 130, 143 or 129. The clean-up must be done already; the
// terminal is restored as a crash restores it.
[[noreturn]] void endBySignal();

// Returns true iff the terminal has changed its size (SIGWINCH) since the
// last call. The screen console follows a resize itself, through this.
bool takeWindowResize();

// Returns true iff SIGTERM or SIGHUP has arrived.
bool terminationRequested();

// A descriptor that turns readable whenever an interrupt is counted, so
// that a wait on descriptors wakes whichever thread the signal reached; -1
// until the handlers are installed.
int interruptWakeDescriptor();
// Empties it again.
void drainInterruptWakes();

// Tests use these to act as if ctrl-c had been pressed, or SIGTERM had
// arrived, and to forget a termination request again.
void simulateInterrupt();
void simulateTerminationRequest();
void clearTerminationRequest();

}  // namespace quillora
