#include "battle/battle_route.h"

#include "battle/command_lines.h"

namespace quillora {
namespace {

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

}  // namespace

std::optional<std::vector<std::string>> serverBattleOptions(
    const Settings& settings, const std::string& battlecmd,
    const std::string& pmarsPath) {
  if (!isPlainWord(settings.pmars) || pmarsPath != kSetUpSimulator ||
      battlecmd != buildBattleCommand(settings)) {
    return std::nullopt;
  }
  // The built-in layout holds only option names and number texts between
  // single blanks, which the shell splits at the blanks alone.
  std::vector<std::string> options;
  std::size_t at = settings.pmars.size();
  while (at < battlecmd.size()) {
    const std::size_t start = battlecmd.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const std::size_t end =
        std::min(battlecmd.find(' ', start), battlecmd.size());
    options.push_back(battlecmd.substr(start, end - start));
    at = end;
  }
  return options;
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
