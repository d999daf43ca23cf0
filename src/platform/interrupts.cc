#include "platform/interrupts.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>

#include "platform/terminal_restore.h"

namespace quillora {
namespace {

volatile std::sig_atomic_t gInterrupts = 0;
volatile std::sig_atomic_t gTermination = 0;
volatile std::sig_atomic_t gLastSignal = 0;
volatile std::sig_atomic_t gResized = 0;
// The self-pipe of interruptWakeDescriptor: read end, write end.
int gWake[2] = {-1, -1};

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS,  SIGFPE,
                                 SIGILL,  SIGABRT, SIGQUIT};
constexpr std::size_t kFatalCount = sizeof kFatalSignals / sizeof(int);
struct sigaction gPreviousFatal[kFatalCount];

// A stack of its own for the fatal handler, so that a stack overflow can
// still restore the terminal.
alignas(16) char gAlternateStack[64 * 1024];

void wake() {
  if (gWake[1] < 0) return;
  const int saved = errno;
  const char byte = 1;
  // A full pipe already wakes every wait.
  [[maybe_unused]] const ssize_t n = ::write(gWake[1], &byte, 1);
  errno = saved;
}

extern "C" void onInterrupt(int signal) {
  gLastSignal = signal;
  gInterrupts = gInterrupts + 1;
  wake();
}

extern "C" void onResize(int) { gResized = 1; }

extern "C" void onTermination(int signal) {
  gLastSignal = signal;
  gTermination = 1;
  gInterrupts = gInterrupts + 1;
  wake();
}

// Restores the terminal, puts back the action that was there before (the
// default, or a sanitizer's reporter) and lets it act on the signal: at once
// for a raised signal, by the faulting instruction again for a fault.
extern "C" void onFatalSignal(int signal) {
  restoreTerminalFromSignal();
  for (std::size_t i = 0; i < kFatalCount; ++i) {
    if (kFatalSignals[i] == signal) {
      ::sigaction(signal, &gPreviousFatal[i], nullptr);
      break;
    }
  }
  ::raise(signal);
}

void installCounter(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

void installAlternateStack() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 &&
      (current.ss_flags & SS_DISABLE) == 0) {
    return;
  }
  stack_t stack{};
  stack.ss_sp = gAlternateStack;
  stack.ss_size = sizeof gAlternateStack;
  ::sigaltstack(&stack, nullptr);
}

}  // namespace

void installInterruptHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (::pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) gWake[0] = gWake[1] = -1;
  installCounter(SIGINT, onInterrupt);
  installCounter(SIGTERM, onTermination);
  installCounter(SIGHUP, onTermination);
  // Installed before the screen library starts, which then leaves resizes
  // to the screen console.
  installCounter(SIGWINCH, onResize);
  installAlternateStack();
  for (std::size_t i = 0; i < kFatalCount; ++i) {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    struct sigaction previous {};
    ::sigaction(kFatalSignals[i], nullptr, &previous);
    // A signal the program was started with ignored stays ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    ::sigaction(kFatalSignals[i], &action, &gPreviousFatal[i]);
  }
}

void ignoreBrokenPipes() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGPIPE, &action, nullptr);
}

int interruptCount() { return gInterrupts; }
int lastInterruptSignal() { return gLastSignal; }

void endBySignal() {
  const int signal = gLastSignal != 0 ? gLastSignal : SIGINT;
  restoreTerminalFromSignal();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}
void clearInterrupts() { gInterrupts = 0; }
bool terminationRequested() { return gTermination != 0; }

bool takeWindowResize() {
  const bool resized = gResized != 0;
  gResized = 0;
  return resized;
}

int interruptWakeDescriptor() { return gWake[0]; }

void drainInterruptWakes() {
  if (gWake[0] < 0) return;
  char buffer[64];
  while (::read(gWake[0], buffer, sizeof buffer) > 0) {
  }
}

void simulateInterrupt() {
  gInterrupts = gInterrupts + 1;
  wake();
}
void simulateTerminationRequest() {
  gTermination = 1;
  gInterrupts = gInterrupts + 1;
  wake();
}
void clearTerminationRequest() { gTermination = 0; }

}  // namespace quillora
