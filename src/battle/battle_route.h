// Which way an evolution battle goes: to a resident simulator (the set-up's
// pmars as a fork server) when the battle command is the ordinary one for
// that simulator, else through the shell exactly as the command says. The
// score text read back is the same either way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace quillora {

// The batch simulator that the set-up installs, with its fork server.
inline constexpr const char* kSetUpSimulator = "/usr/local/bin/pmars";

// Returns the options of battlecmd after the program name ("-b", "-s",
// "80", ...) iff the battle command is the ordinary one for the set-up's
// simulator: battlecmd is exactly the built-in layout for settings, and the
// `pmars` setting is one plain word (letters, digits, "._/+-") that the
// shell finds as kSetUpSimulator. pmarsPath is where the shell finds it
// ("" for nowhere). nullopt: the battle takes the shell.
std::optional<std::vector<std::string>> serverBattleOptions(
    const Settings& settings, const std::string& battlecmd,
    const std::string& pmarsPath);

// Returns the options of the benchmark's command line after the program
// name and before the warrior ("-b", "-f", "-s", "80", ...) iff the
// `pmars` setting is one plain word that the shell finds as
// kSetUpSimulator (pmarsPath). nullopt: the benchmark takes the shell.
std::optional<std::vector<std::string>> serverBenchOptions(
    const Settings& settings, const std::string& pmarsPath);

// options, then first and second: the arguments the shell would hand the
// simulator for the same battle.
std::vector<std::string> serverBattleArguments(
    const std::vector<std::string>& options, const std::string& first,
    const std::string& second);

}  // namespace quillora
