/*
 * Checks the signal handlers by raising signals in child processes and judging how each child
 * ends: by exit code 0 when its own checks held, or by the expected signal. The counters behind
 * the handlers are global to the process, so each child starts with them as the test program left
 * them. The last test needs no handlers and drives the counters through the simulate functions.
 */
#include "platform/interrupts.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/terminal_restore.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Each test installs the handlers in a child process of its own, so the
// test program keeps its signals as they were.

TEST(InterruptsDeathTest, CtrlCIsCountedAndTheProgramGoesOn) {
  EXPECT_EXIT(
      {
        installInterruptHandlers();
        for (int i = 0; i < 3; ++i) std::raise(SIGINT);
        const bool counted = interruptCount() == 3 && !terminationRequested();
        clearInterrupts();
        std::_Exit(counted && interruptCount() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(InterruptsDeathTest, TerminationSignalsAreCountedAndRequestTheEnd) {
  // Both signals count as one interrupt and also set the termination flag, which has to outlive
  // clearInterrupts().
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(
        {
          installInterruptHandlers();
          std::raise(signal);
          const bool counted = interruptCount() == 1 && terminationRequested();
          clearInterrupts();
          std::_Exit(counted && terminationRequested() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The second call has to return early: a second pass would store onFatalSignal itself as the
// previous action to put back after a crash.
TEST(InterruptsDeathTest, ASecondInstallKeepsTheHandlers) {
  EXPECT_EXIT(
      {
        installInterruptHandlers();
        installInterruptHandlers();
        std::raise(SIGINT);
        std::_Exit(interruptCount() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A fatal signal writes the terminal reset and then ends the program by the
// signal's own action.
TEST(InterruptsDeathTest, FatalSignalsRestoreTheTerminalAndEndTheProgram) {
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    // The child's memory is lost when the signal kills it, so its terminal reset goes to a file
    // that the parent reads afterwards.
    const std::string out = dir.file("out");
    EXPECT_EXIT(
        {
          // Without a sanitizer's reporter in the way.
          std::signal(signal, SIG_DFL);
          installInterruptHandlers();
          std::FILE* const file = std::fopen(out.c_str(), "w");
          ::dup2(fileno(file), STDOUT_FILENO);
          setTerminalResetString("<reset>");
          std::raise(signal);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(slurp(out), "<reset>");
  }
}

TEST(InterruptsDeathTest, ARealFaultIsReportedAsItsSignal) {
  // The store to address 16 faults for real, where the other tests raise the signal. The pointer
  // and address are volatile so that the compiler keeps the store.
  EXPECT_EXIT(
      {
        std::signal(SIGSEGV, SIG_DFL);
        installInterruptHandlers();
        volatile std::uintptr_t address = 16;
        *reinterpret_cast<volatile int*>(address) = 1;
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
}

// Exit code 0 is reached only if raise() returns, so the installer must have left SIG_IGN in
// place.
TEST(InterruptsDeathTest, AnIgnoredQuitStaysIgnored) {
  EXPECT_EXIT(
      {
        std::signal(SIGQUIT, SIG_IGN);
        installInterruptHandlers();
        std::raise(SIGQUIT);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Interrupts, SimulatedInterruptsAndTerminationRequests) {
  // The counters are shared with other tests in this process, so they are cleared first, and both
  // are back at zero at the end.
  clearInterrupts();
  clearTerminationRequest();
  simulateInterrupt();
  EXPECT_EQ(interruptCount(), 1);
  EXPECT_FALSE(terminationRequested());
  simulateTerminationRequest();
  EXPECT_EQ(interruptCount(), 2);
  EXPECT_TRUE(terminationRequested());
  clearInterrupts();
  EXPECT_EQ(interruptCount(), 0);
  EXPECT_TRUE(terminationRequested());
  clearTerminationRequest();
  EXPECT_FALSE(terminationRequested());
}

}  // namespace
}  // namespace quillora
