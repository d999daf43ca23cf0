// Quillora: evolves Core War warriors in a soup of warrior files.
#include <unistd.h>

#include <new>
#include <string>

#include "base/errors.h"
#include "control/exit_status.h"
#include "control/line_tracking_console.h"
#include "control/program.h"
#include "platform/interrupts.h"
#include "platform/mersenne_random.h"
#include "platform/system_clock.h"
#include "platform/system_shell.h"
#include "platform/terminal_console.h"

namespace {

// The error stop's message, on a line of its own after the full screen has
// given the terminal back, and under it what failed, when that is known.
int stopWith(quillora::TerminalConsole& terminal,
             const quillora::LineTrackingConsole& console, const char* message,
             const std::string& detail) {
  const bool plainLines = !terminal.fullScreen();
  terminal.endFullScreen();
  if (plainLines && !console.atLineStart()) terminal.print("", true);
  terminal.print(message, true);
  if (!detail.empty()) terminal.print(detail, true);
  return quillora::kExitFailure;
}

}  // namespace

int main() {
  quillora::installInterruptHandlers();
  quillora::TerminalConsole terminal;
  quillora::LineTrackingConsole console(terminal);
  quillora::SystemShell shell;
  quillora::SystemClock clock;
  quillora::MersenneRandom random;
  quillora::Platform platform{console, shell, clock, random,
                              ::isatty(0) == 1 && ::isatty(1) == 1};
  int status = quillora::kExitFailure;
  try {
    status = quillora::runQuillora(platform);
  } catch (const quillora::FileError& error) {
    return stopWith(terminal, console, quillora::FileError::kMessage,
                    quillora::errorDetail(error.file, error.reason));
  } catch (const quillora::GeneralError& error) {
    return stopWith(terminal, console, quillora::GeneralError::kMessage,
                    quillora::errorDetail(error.file, error.reason));
  } catch (const std::bad_alloc&) {
    return stopWith(terminal, console, quillora::GeneralError::kMessage,
                    "Out of memory.");
  }
  if (status == quillora::kExitBySignal) {
    terminal.endFullScreen();
    quillora::endBySignal();
  }
  return status;
}
