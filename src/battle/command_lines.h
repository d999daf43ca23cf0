// The command lines handed to the shell for the simulators, the user's list
// and benchmark programs and the benchmark's directory listing: the three
// prefixes built from the settings, and the complete lines. Every warrior or
// opponent path (and every temporary file the output goes to) enters a line
// as one quoted shell argument; program names and option texts from the
// settings go in unchanged, since running them is their purpose.
#pragma once

#include <string>

#include "settings/program_context.h"
#include "settings/settings.h"

namespace quillora {

// battlecmd: pmars -b -s N -p N -c N -r N -l N -d N [-f ] with one trailing
// space, N the number text (" 80") of coresize, processes, cycles, rounds,
// maxpmlen, maxpmlen.
// REQUIRES: settings validated (maxpmlen no longer 0).
std::string buildBattleCommand(const Settings& settings);
// ctx.battlecmd and the score file name.
// REQUIRES: settings validated.
void computeBattleValues(ProgramContext& ctx);
// viewcmd: pmarsv -s N -p N -c N -l N -d N, then " " + vparms + " ", with
// maxlen for -l and -d.
std::string buildViewCommand(const Settings& settings);
// benchcmd: pmars -b [-f] -s  N -c  N -p  N -r  N -l  N -d  N, then " ",
// the quoted warriorPath and " ".
std::string buildBenchCommand(const Settings& settings,
                              const std::string& warriorPath);

// battlecmd + first + " " + second + " > " + scoreFile. The swapped battle
// of a double-fixed fight is the same line with first and second exchanged.
std::string battleCommandLine(const std::string& battlecmd,
                              const std::string& first,
                              const std::string& second,
                              const std::string& scoreFile);
// viewcmd + path.
std::string visualRunCommandLine(const std::string& viewcmd,
                                 const std::string& path);
// viewcmd + first + " " + second.
std::string visualBattleCommandLine(const std::string& viewcmd,
                                    const std::string& first,
                                    const std::string& second);
// listprog + " " + path.
std::string listingCommandLine(const std::string& listprog,
                               const std::string& path);
// benchprog + " " + path.
std::string externalBenchmarkCommandLine(const std::string& benchprog,
                                         const std::string& path);
// "ls -1 " + benchdir + separator + benchmask + " > " + listingFile. The
// directory and the mask stay unquoted so that the shell expands the mask.
std::string directoryListingCommandLine(const std::string& benchdir,
                                        const std::string& benchmask,
                                        const std::string& listingFile);
// benchcmd + listedName + " >> " + benchOutputFile. With "ls -1" every listed
// name already includes its directory.
std::string benchBattleCommandLine(const std::string& benchcmd,
                                   const std::string& listedName,
                                   const std::string& benchOutputFile);

}  // namespace quillora
