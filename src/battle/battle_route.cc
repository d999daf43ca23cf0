/*
 * Decides whether a battle or benchmark command can be handed over as a list of arguments instead
 * of a shell line. Both option functions return nullopt unless the simulator's name and path
 * qualify; otherwise they split the built command after that name. serverBattleArguments then adds
 * the two warriors of one battle.
 */
#include "battle/battle_route.h"

#include <algorithm>

#include "battle/command_lines.h"
#include "platform/shell.h"

namespace quillora {
namespace {

// True when the shell would take text as one unchanged word; empty text is refused.
bool isPlainWord(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                       c == '/' || c == '+' || c == '-';
    if (!plain) return false;
  }
  return true;
}

// The options of a built-in command line from at on: only option names and
// number texts between blanks, which the shell splits at the blanks alone.
std::vector<std::string> splitOptions(const std::string& command,
                                      std::size_t at) {
  std::vector<std::string> options;
  while (at < command.size()) {
    const std::size_t start = command.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    // After the last option find returns npos, which min turns into the command's length, ending
    // the loop.
    const std::size_t end = std::min(command.find(' ', start), command.size());
    options.push_back(command.substr(start, end - start));
    at = end;
  }
  return options;
}

}  // namespace

std::optional<std::vector<std::string>> serverBattleOptions(
    const Settings& settings, const std::string& battlecmd,
    const std::string& pmarsPath) {
  // A battlecmd that differs from the built one may hold quotes or redirections, which splitting
  // at blanks would break.
  if (!isPlainWord(settings.pmars) || pmarsPath != kSetUpSimulator ||
      battlecmd != buildBattleCommand(settings)) {
    return std::nullopt;
  }
  return splitOptions(battlecmd, settings.pmars.size());
}

std::optional<std::vector<std::string>> serverBenchOptions(
    const Settings& settings, const std::string& pmarsPath) {
  if (!isPlainWord(settings.pmars) || pmarsPath != kSetUpSimulator) {
    return std::nullopt;
  }
  const std::string benchcmd = buildBenchCommand(settings, "");
  // The built command ends in the quoted warrior and a blank; cutting that length leaves only the
  // options.
  const std::string noWarrior = quoteShellArgument("") + " ";
  return splitOptions(benchcmd.substr(0, benchcmd.size() - noWarrior.size()),
                      settings.pmars.size());
}

std::vector<std::string> serverBattleArguments(
    const std::vector<std::string>& options, const std::string& first,
    const std::string& second) {
  std::vector<std::string> arguments = options;
  arguments.push_back(first);
  arguments.push_back(second);
  return arguments;
}

}  // namespace quillora
