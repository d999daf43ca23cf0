#include "battle/command_lines.h"

#include "base/number_text.h"
#include "platform/shell.h"

namespace quillora {

std::string buildBattleCommand(const Settings& s) {
  std::string cmd = s.pmars;
  cmd += " -b -s" + numberText(s.coresize);
  cmd += " -p" + numberText(s.processes);
  cmd += " -c" + numberText(s.cycles);
  cmd += " -r" + numberText(s.rounds);
  cmd += " -l" + numberText(s.maxpmlen);
  cmd += " -d" + numberText(s.maxpmlen);
  cmd += " ";
  if (s.doublefixed != 0) cmd += "-f ";
  return cmd;
}

std::string buildViewCommand(const Settings& s) {
  std::string cmd = s.pmarsv;
  cmd += " -s" + numberText(s.coresize);
  cmd += " -p" + numberText(s.processes);
  cmd += " -c" + numberText(s.cycles);
  cmd += " -l" + numberText(s.maxlen);
  cmd += " -d" + numberText(s.maxlen);
  cmd += " " + s.vparms + " ";
  return cmd;
}

std::string buildBenchCommand(const Settings& s,
                              const std::string& warriorPath) {
  std::string cmd = s.pmars;
  cmd += s.benchfixed != 0 ? " -b -f" : " -b";
  cmd += " -s " + numberText(s.coresize);
  cmd += " -c " + numberText(s.cycles);
  cmd += " -p " + numberText(s.processes);
  cmd += " -r " + numberText(s.benchrounds);
  cmd += " -l " + numberText(s.maxpmlen);
  cmd += " -d " + numberText(s.maxpmlen);
  cmd += " " + quoteShellArgument(warriorPath) + " ";
  return cmd;
}

std::string battleCommandLine(const std::string& battlecmd,
                              const std::string& first,
                              const std::string& second,
                              const std::string& scoreFile) {
  return battlecmd + quoteShellArgument(first) + " " +
         quoteShellArgument(second) + " > " + quoteShellArgument(scoreFile);
}

std::string visualRunCommandLine(const std::string& viewcmd,
                                 const std::string& path) {
  return viewcmd + quoteShellArgument(path);
}

std::string visualBattleCommandLine(const std::string& viewcmd,
                                    const std::string& first,
                                    const std::string& second) {
  return viewcmd + quoteShellArgument(first) + " " + quoteShellArgument(second);
}

std::string listingCommandLine(const std::string& listprog,
                               const std::string& path) {
  return listprog + " " + quoteShellArgument(path);
}

std::string externalBenchmarkCommandLine(const std::string& benchprog,
                                         const std::string& path) {
  return benchprog + " " + quoteShellArgument(path);
}

std::string directoryListingCommandLine(const std::string& benchdir,
                                        const std::string& benchmask,
                                        const std::string& listingFile) {
  return "ls -1 " + benchdir + kPathSeparator + benchmask + " > " +
         quoteShellArgument(listingFile);
}

std::string benchBattleCommandLine(const std::string& benchcmd,
                                   const std::string& listedName,
                                   const std::string& benchOutputFile) {
  return benchcmd + quoteShellArgument(listedName) + " >> " +
         quoteShellArgument(benchOutputFile);
}

}  // namespace quillora
