// The check of the simulators before a start: a pmars (and, with the map,
// the pmarsv of the R and digit keys) that the shell cannot find or that
// does not answer like pmars stops the program before it writes anything,
// instead of at the first battle.
#pragma once

#include <string>

#include "platform/simulator_probe.h"
#include "settings/settings.h"

namespace quillora {

// Seconds a simulator run without arguments may take to answer.
inline constexpr double kSimulatorProbeSeconds = 5;

// Returns "" iff command, run without arguments, ended and printed the
// pMARS banner (its usage), else one line that names the setting, the
// command and the reason.
std::string simulatorProblem(SimulatorProbe& probe, const std::string& setting,
                             const std::string& command);

// simulatorProblem for pmars, then for pmarsv when the soup is shown; the
// first problem, or "".
std::string simulatorsProblem(SimulatorProbe& probe, const Settings& settings);

}  // namespace quillora
