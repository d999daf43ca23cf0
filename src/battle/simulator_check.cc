/*
 * Judges a simulator command by running it without arguments, and words the refusal when the
 * answer is not that of pmars. An empty string means no problem at each step, from the reason for
 * one answer to the result for both simulators. The order of the tests matters: an exit status
 * counts only once the command has ended, and the shell's own statuses are explained before the
 * text is looked at.
 */
#include "battle/simulator_check.h"

#include <string_view>

#include "base/number_text.h"

namespace quillora {
namespace {

// The first line with text of what the command printed, made printable.
std::string firstLine(std::string_view output) {
  // Blank lines and indentation are skipped: "\n  usage: frob\tFILE\nmore\n" gives "usage:
  // frob?FILE".
  std::size_t at = output.find_first_not_of(" \t\r\n");
  if (at == std::string_view::npos) return "";
  const std::size_t end = output.find_first_of("\r\n", at);
  std::string line(output.substr(
      at, end == std::string_view::npos ? std::string_view::npos : end - at));
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  return line;
}

std::string reasonFor(const ProbeAnswer& answer) {
  if (!answer.ended) {
    return "run without arguments, it did not end within " +
           numberTextBare(static_cast<float>(kSimulatorProbeSeconds)) +
           " seconds";
  }
  // The shell's own statuses for a command it cannot find or run.
  if (answer.exitStatus == 127) return "the shell cannot find it";
  if (answer.exitStatus == 126) return "the shell cannot execute it";
  // The banner alone decides, so a usage text that comes with exit status 2 passes.
  if (answer.output.find("pMARS") != std::string::npos) return "";
  const std::string printed = firstLine(answer.output);
  return "it does not answer like pmars: run without arguments, it " +
         (printed.empty() ? std::string("printed nothing")
                          : "printed \"" + printed + "\"");
}

}  // namespace

std::string simulatorProblem(SimulatorProbe& probe, const std::string& setting,
                             const std::string& command) {
  const std::string reason =
      reasonFor(probe.ask(command, kSimulatorProbeSeconds));
  if (reason.empty()) return "";
  return "Cannot use the " + setting + " command '" + command + "': " + reason +
         ".";
}

std::string simulatorsProblem(SimulatorProbe& probe, const Settings& settings) {
  std::string problem = simulatorProblem(probe, "pmars", settings.pmars);
  // pmarsv is not run once pmars has failed.
  if (problem.empty() && settings.displaysoup != 0) {
    problem = simulatorProblem(probe, "pmarsv", settings.pmarsv);
  }
  return problem;
}

}  // namespace quillora
