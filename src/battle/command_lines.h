// The command lines handed to the shell for the simulators and for the
// benchmark's opponents: the three prefixes built from the settings, and the
// complete lines with every warrior path quoted as one shell argument.
#pragma once

#include <string>

#include "settings/settings.h"

namespace quillora {

// pmars -b -s N -p N -c N -r N -l N -d N [-f ] — with one trailing space.
std::string buildBattleCommand(const Settings& settings);
// pmarsv -s N -p N -c N -l N -d N <vparms> — with one trailing space.
std::string buildViewCommand(const Settings& settings);
// pmars -b [-f] -s  N -c  N -p  N -r  N -l  N -d  N <warrior> — with one
// trailing space; warriorPath is quoted.
std::string buildBenchCommand(const Settings& settings,
                              const std::string& warriorPath);

// battlecmd + first + " " + second + " > " + scoreFile.
std::string battleCommandLine(const std::string& battlecmd,
                              const std::string& first,
                              const std::string& second,
                              const std::string& scoreFile);

}  // namespace quillora
