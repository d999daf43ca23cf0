/*
 * Runs battles by handing each one's argument list to the simulator server of its slot. launch
 * makes that server and its timer on first use, keeps them for later battles of the slot and
 * passes both by reference to the ServerRun it returns, so the launcher must outlive its runs.
 * residentOptionsFor comes first: its result is the options the constructor takes, and nullopt
 * means no such launcher fits.
 */
#include "battle/server_battle_launcher.h"

#include <optional>
#include <utility>

#include "battle/battle_route.h"
#include "platform/server_battle.h"
#include "platform/shell.h"

namespace quillora {
namespace {

// How long the first answer of the set-up's simulator may take.
constexpr double kProbeSeconds = 10;

class ServerRun final : public RunningBattle {
 public:
  ServerRun(SimulatorServer& server, TryTimer& timer,
            std::vector<std::string> arguments, double tryLimitSeconds,
            std::string commandLine)
      : battle_(server, timer, std::move(arguments), tryLimitSeconds),
        commandLine_(std::move(commandLine)) {}

  std::vector<int> descriptors() const override {
    return battle_.descriptors();
  }
  bool advance() override { return battle_.advance(); }
  void kill() override { battle_.kill(); }
  BattleRun finish() override {
    BattleRun run;
    run.commandLine = commandLine_;
    // With no answer, scoreText stays nullopt, which is how a run without a score shows itself.
    if (battle_.answer()) {
      run.scoreText = battle_.answer()->output;
      run.errorOutput = battle_.answer()->errorOutput;
    }
    return run;
  }

 private:
  ServerBattle battle_;
  std::string commandLine_;
};

}  // namespace

ServerBattleLauncher::ServerBattleLauncher(
    SimulatorServers& servers, std::string program, std::string displayName,
    ResidentOptions options, BattleTimeLimits limits, bool background)
    : servers_(servers),
      program_(std::move(program)),
      displayName_(std::move(displayName)),
      options_(std::move(options)),
      limits_(limits),
      background_(background) {}

std::unique_ptr<RunningBattle> ServerBattleLauncher::launch(
    int slot, BattleKind kind, const std::string& first,
    const std::string& second) {
  const std::size_t index = static_cast<std::size_t>(slot);
  // Growing the vector moves the slots, but server and timer live behind pointers, so the
  // references held by runs of other slots stay valid.
  if (slots_.size() <= index) slots_.resize(index + 1);
  if (!slots_[index].server) {
    slots_[index].server = background_ ? servers_.makeBackground(program_)
                                       : servers_.make(program_);
    slots_[index].timer = std::make_unique<TryTimer>();
  }
  const bool bench = kind == BattleKind::kBenchmark;
  const std::vector<std::string>& options =
      bench ? options_.benchmark : options_.evolution;
  std::vector<std::string> arguments =
      serverBattleArguments(options, first, second);
  // For the message about a battle without a score: the same line as the
  // shell would have run, without its redirection.
  std::string line = displayName_;
  for (const std::string& option : options) {
    line += ' ';
    line += option;
  }
  // The quoting is for the message alone: the server gets the paths as they are in arguments.
  for (const std::string* path : {&first, &second}) {
    line += ' ';
    line += quoteShellArgument(*path);
  }
  // A limit of 60 seconds gives each try 30, so a second try still fits within the limit.
  return std::make_unique<ServerRun>(
      *slots_[index].server, *slots_[index].timer, std::move(arguments),
      (bench ? limits_.benchmark : limits_.evolution) / 2, std::move(line));
}

std::optional<ResidentOptions> residentOptionsFor(const ProgramContext& ctx,
                                                  SimulatorServers& servers) {
  const std::string pmarsPath = servers.commandPath(ctx.settings.pmars);
  std::optional<std::vector<std::string>> evolution =
      serverBattleOptions(ctx.settings, ctx.battlecmd, pmarsPath);
  std::optional<std::vector<std::string>> benchmark =
      serverBenchOptions(ctx.settings, pmarsPath);
  // One launcher serves both kinds, so both need options; checked before the probe, which spares
  // starting a server in vain.
  if (!evolution || !benchmark) return std::nullopt;
  // pmars with no warrior answers at once, with its usage on its error.
  const std::unique_ptr<SimulatorServer> probe = servers.make(kSetUpSimulator);
  if (!serverAnswers(*probe, {"-b"}, kProbeSeconds)) return std::nullopt;
  return ResidentOptions{std::move(*evolution), std::move(*benchmark)};
}

}  // namespace quillora
