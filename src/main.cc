// Quillora: evolves Core War warriors in a soup of warrior files.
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
// given the terminal back.
int stopWith(quillora::TerminalConsole& terminal,
             const quillora::LineTrackingConsole& console,
             const char* message) {
  const bool plainLines = !terminal.fullScreen();
  terminal.endFullScreen();
  if (plainLines && !console.atLineStart()) terminal.print("", true);
  terminal.print(message, true);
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
  quillora::Platform platform{console, shell, clock, random};
  try {
    return quillora::runQuillora(platform);
  } catch (const quillora::FileError&) {
    return stopWith(terminal, console, quillora::FileError::kMessage);
  } catch (const quillora::GeneralError&) {
    return stopWith(terminal, console, quillora::GeneralError::kMessage);
  }
}
