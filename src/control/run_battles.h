// The one battle set of an evolution run, made by the program as the command
// line asks: on the resident servers where the battle command is the
// ordinary one of the set-up's simulator (unless --shell-battles), else
// through the shell. The run loop is handed it and never knows which path
// its battles take.
#pragma once

#include <memory>

#include "battle/battle_set.h"
#include "control/command_line.h"
#include "platform/random_source.h"
#include "platform/shell.h"
#include "platform/simulator_server.h"
#include "settings/program_context.h"

namespace quillora {

// Made at the start of each run and dropped at its end, so that the run's
// servers start and end with it and none is left while the menu waits.
// servers: nullptr for every battle through the shell. random: the run's
// source, which the built-in simulator draws each battle's positions from
// (without -f) as it starts, so that a seeded run repeats fight for fight;
// nullptr: seeds of its own. ctx must outlive the set.
std::unique_ptr<BattleSet> runBattlesFor(const ProgramContext& ctx,
                                         Shell& shell,
                                         SimulatorServers* servers,
                                         const CommandLineOptions& options,
                                         RandomSource* random = nullptr);

}  // namespace quillora
