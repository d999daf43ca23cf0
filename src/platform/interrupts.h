// The program's own ctrl-c flag, and the handlers that keep the terminal
// usable on every way out. The SIGINT handler only counts; the run loop, the
// menu and every wait check the count and end cleanly, so that no warrior
// file is left half-written and the terminal is always restored.
//
// Contract for the loops (run loop, menu, tools, waits):
// - interruptCount() rises by one for every ctrl-c (SIGINT), SIGTERM and
//   SIGHUP. Nothing else happens in the handler: the program goes on where
//   it was, and a blocking call may return early (a sleep, a key wait, a
//   line input; an output or a child wait carries on). Check the count at
//   the points where a loop may stop: the run loop where it checks for Esc
//   and after each battle, every key wait, the start-up pause.
// - A ctrl-c typed in the terminal also reaches the simulator or any other
//   child the shell runs, since they share the terminal's foreground
//   process group and get SIGINT at its default: the child ends, and a
//   battle so cut short gives no score.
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
// Returns true iff SIGTERM or SIGHUP has arrived.
bool terminationRequested();

// Tests use these to act as if ctrl-c had been pressed, or SIGTERM had
// arrived, and to forget a termination request again.
void simulateInterrupt();
void simulateTerminationRequest();
void clearTerminationRequest();

}  // namespace quillora
