// The program in islands mode for the tests that start it under mpirun:
// main's platform objects and error stops, with the options of an island
// run given as "--migrate-every N" and "-j N".
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "control/command_line.h"
#include "control/exit_status.h"
#include "control/program.h"
#include "platform/interrupts.h"
#include "platform/line_console.h"
#include "platform/mersenne_random.h"
#include "platform/system_clock.h"
#include "platform/system_shell.h"

int main(int argc, char** argv) {
  quillora::CommandLineOptions options;
  options.islands = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--migrate-every")
      options.migrateEvery = std::atol(argv[i + 1]);
    if (name == "-j") options.jobs = std::atoi(argv[i + 1]);
  }
  quillora::installInterruptHandlers();
  quillora::LineConsole console;
  quillora::SystemShell shell;
  quillora::SystemClock clock;
  quillora::MersenneRandom random;
  quillora::Platform platform{console, shell, clock, random};
  try {
    return quillora::runQuillora(platform, options);
  } catch (const quillora::FileError&) {
    console.print(quillora::FileError::kMessage, true);
  } catch (const quillora::GeneralError&) {
    console.print(quillora::GeneralError::kMessage, true);
  }
  return quillora::kExitFailure;
}
