// The way battles are fought, settled once where a run (or the hall, or the
// benchmark) starts: where the battle commands are the ordinary ones of the
// set-up's pmars and it answers as a server, by the built-in simulator (a
// battle it cannot fight as pmars would going to the resident pmars) or on
// the resident servers alone; else through the shell exactly as the
// commands say; and the one time limit of every battle. Every battle set of
// the program is made over a launcher made here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/battle_launcher.h"
#include "battle/process_battle_set.h"
#include "battle/server_battle_launcher.h"
#include "battle/shell_battle_launcher.h"
#include "platform/shell.h"
#include "platform/simulator_server.h"
#include "settings/program_context.h"

namespace quillora {

// The path asked for (--simulator).
enum class Simulator { kBuiltin, kPmars, kShell };

struct BattlePath {
  // The built-in simulator fights, pmars what it cannot.
  bool builtin = false;
  // Where the resident servers come from; nullptr: the shell.
  SimulatorServers* servers = nullptr;
  // The resident path's options; nullopt: the shell.
  std::optional<ResidentOptions> resident;
  BattleTimeLimits limits;
};

// servers: nullptr, or simulator kShell, for the shell. battleTimeout:
// --battle-timeout, 0 for the limits derived from the rounds. Asks the
// set-up's pmars once when it may take the battles.
BattlePath battlePathFor(const ProgramContext& ctx, SimulatorServers* servers,
                         Simulator simulator, double battleTimeout);

// The start-up line that says which path fights: "Battles: ...".
std::string battlePathLine(const BattlePath& path);

// A launcher on path; the shell's runs write into files, and run through
// shell. background: resident servers that yield the processor (the
// hall's). seeds: the built-in's seeds of positions (without -f), drawn
// as each battle is launched; none: seeds of its own, from the system.
// ctx and shell must outlive it.
std::unique_ptr<BattleLauncher> launcherOn(
    const BattlePath& path, const ProgramContext& ctx, Shell& shell,
    ShellWorkFiles files, bool background = false,
    std::function<std::uint64_t()> seeds = {});

}  // namespace quillora
