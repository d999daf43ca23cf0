/*
 * Turns settings into the command lines that the shell runs. The build functions write the program
 * and its options and end in a space, so that the line functions can add quoted file names
 * directly. Program settings go in unquoted and may hold several words, while the names of
 * warriors and output files pass through quoteShellArgument.
 */
#include "battle/command_lines.h"

#include "base/number_text.h"
#include "platform/shell.h"

namespace quillora {
namespace {

// Appends option and the number text of value (" 80").
void appendOption(std::string& cmd, std::string_view option, float value) {
  // numberText starts a positive number with a space, so the option needs none of its own: " -s"
  // and 80 give " -s 80".
  cmd += option;
  cmd += numberText(value);
}

}  // namespace

std::string buildBattleCommand(const Settings& s) {
  std::string cmd = s.pmars;
  appendOption(cmd, " -b -s", s.coresize);
  appendOption(cmd, " -p", s.processes);
  appendOption(cmd, " -c", s.cycles);
  appendOption(cmd, " -r", s.rounds);
  appendOption(cmd, " -l", s.maxpmlen);
  // -l and -d share maxpmlen: the least distance between two warriors is the greatest length
  // allowed.
  appendOption(cmd, " -d", s.maxpmlen);
  cmd += " ";
  if (s.doublefixed != 0) cmd += "-f ";
  return cmd;
}

// Has to run again after a change of the settings, since both results are stored text.
void computeBattleValues(ProgramContext& ctx) {
  ctx.battlecmd = buildBattleCommand(ctx.settings);
  ctx.scoreFile = ctx.settings.tempbase + ".sco";
}

std::string buildViewCommand(const Settings& s) {
  std::string cmd = s.pmarsv;
  appendOption(cmd, " -s", s.coresize);
  appendOption(cmd, " -p", s.processes);
  appendOption(cmd, " -c", s.cycles);
  // The viewer is given maxlen, where battles use maxpmlen.
  appendOption(cmd, " -l", s.maxlen);
  appendOption(cmd, " -d", s.maxlen);
  cmd += " ";
  // Unquoted, so vparms can hold several options.
  cmd += s.vparms;
  cmd += " ";
  return cmd;
}

std::string buildBenchCommand(const Settings& s,
                              const std::string& warriorPath) {
  std::string cmd = s.pmars;
  cmd += s.benchfixed != 0 ? " -b -f" : " -b";
  // Here the option ends in a space too, which gives two before the number; the shell takes them
  // as one gap.
  appendOption(cmd, " -s ", s.coresize);
  appendOption(cmd, " -c ", s.cycles);
  appendOption(cmd, " -p ", s.processes);
  appendOption(cmd, " -r ", s.benchrounds);
  appendOption(cmd, " -l ", s.maxpmlen);
  appendOption(cmd, " -d ", s.maxpmlen);
  cmd += " ";
  // The tested warrior is already part of the command; benchBattleCommandLine adds its opponent.
  cmd += quoteShellArgument(warriorPath);
  cmd += " ";
  return cmd;
}

std::string battleCommandLine(const std::string& battlecmd,
                              const std::string& first,
                              const std::string& second,
                              const std::string& scoreFile) {
  // ">" empties the score file first, so it holds one run only.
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
  // listprog is a bare setting without a space at its end, unlike viewcmd.
  return listprog + " " + quoteShellArgument(path);
}

std::string externalBenchmarkCommandLine(const std::string& benchprog,
                                         const std::string& path) {
  return benchprog + " " + quoteShellArgument(path);
}

std::string directoryListingCommandLine(const std::string& benchdir,
                                        const std::string& benchmask,
                                        const std::string& listingFile) {
  // benchmask stays unquoted so that the shell expands its wildcards; -1 puts one name on each
  // line.
  return "ls -1 " + benchdir + kPathSeparator + benchmask + " > " +
         quoteShellArgument(listingFile);
}

std::string benchBattleCommandLine(const std::string& benchcmd,
                                   const std::string& listedName,
                                   const std::string& benchOutputFile) {
  // ">>" gathers the results of one benchmark battle after another in the same file.
  return benchcmd + quoteShellArgument(listedName) + " >> " +
         quoteShellArgument(benchOutputFile);
}

}  // namespace quillora
