// The platform objects that main creates and hands to the program: every
// seam to the outside world in one place, passed down by reference.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random_source.h"
#include "platform/shell.h"
#include "platform/simulator_probe.h"
#include "platform/simulator_server.h"
#include "platform/usable_cores.h"

namespace quillora {

struct Platform {
  // Plain lines at first (start-up, a run without the soup shown); the menu
  // switches it to its full screen when the soup is shown.
  Console& console;
  Shell& shell;
  Clock& clock;
  RandomSource& random;
  // Resident simulators for the ordinary battle command; nullptr: every
  // battle through the shell.
  SimulatorServers* servers = nullptr;
  // Standard input and output are both a terminal.
  bool terminal = true;
  // Asks the simulators whether they answer before anything is written;
  // nullptr: no such check.
  SimulatorProbe* probe = nullptr;
  // The cores this process may use, for -j auto and the hall's share.
  int cores = usableCores();
  // Standard output and error are one terminal (headless progress lines then
  // begin with their line end, after a report line left open).
  bool sharedTerminal = false;
  // Standard input is a terminal: keys can reach the program.
  bool keyboard = true;
};

}  // namespace quillora
