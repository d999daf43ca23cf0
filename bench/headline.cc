// headline: the real program's headless run on the default soup with its
// resident simulator, against the same battles (the same pmars argument
// lists on the same warriors) fought back to back by direct exec with
// nothing else, against their simulation alone, and against the same
// program fighting through the shell (--shell-battles), in alternating
// slices of time.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

#include "base/text_file.h"
#include "battle/battle_route.h"
#include "battle/command_lines.h"
#include "bench.h"
#include "bench_soup.h"
#include "canned_shell.h"
#include "platform/fork_server_process.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "settings/settings_file.h"
#include "soup/cell_naming.h"
#include "testing/null_console.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

extern char** environ;

namespace quillora::bench {
namespace {

struct Shape {
  int slices = 20;  // slices of (run, bare battles, --shell-battles run)
  double sliceSeconds = 2;
};
const Shape kQuick{10, 1};
// Skipped after the program's first report line (start-up is over), and
// after each resumption (the iteration the pause cut in two).
constexpr double kSettleSeconds = 1;
constexpr double kResumeSettleSeconds = 0.05;
constexpr double kFirstReportLimitSeconds = 30;
// Iterations of the program's own run loop, with the real simulator, that
// evolve the filled soup beforehand, so that its battles no longer grow
// longer from slice to slice.
constexpr long long kEvolveIterations = 10000;
// Battles of a slice also fought for their simulation cost alone, with
// these rounds.
constexpr std::size_t kSamplesPerSlice = 8;
constexpr int kManyRounds = 1000;
// Iterations of the in-process loop afterwards: half those of the slices,
// at least this many.
constexpr long long kLeastInProcessIterations = 1000;
constexpr double kShellRatioTarget = 2;
constexpr double kSimulationRatioTarget = 0.75;

Clock::duration asDuration(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(seconds));
}

// A report line as it was read.
struct TimedFight {
  Clock::time_point time;
  ReportedFight fight;
};

// Every report line of a program with the time it was read, so that a copy
// of the soup can follow the program's changes in order.
class ReportReader {
 public:
  explicit ReportReader(QuilloraProcess& program) : program_(program) {}

  // Reads until the time given or the end of the output; returns false at
  // the end.
  bool readUntil(Clock::time_point until) {
    std::string chunk;
    while (Clock::now() < until) {
      if (!program_.readOutput(chunk, 5)) return false;
      take(chunk);
    }
    return true;
  }
  // Reads what the pipe already holds.
  void drain() {
    std::string chunk;
    while (program_.readOutput(chunk, 0) && !chunk.empty()) take(chunk);
  }
  // Reads what is left once the program has been asked to end.
  void readToEnd() {
    std::string chunk;
    while (program_.readOutput(chunk, 100)) take(chunk);
  }
  // Waits for the first report line; throws when none comes in time.
  void awaitFirstReport() {
    const Clock::time_point limit =
        Clock::now() + asDuration(kFirstReportLimitSeconds);
    std::string chunk;
    while (lines.empty()) {
      if (!program_.readOutput(chunk, 20) || Clock::now() > limit) {
        throw std::runtime_error("the program printed no report line:\n" +
                                 other_ + line_);
      }
      take(chunk);
    }
  }

  // Read and not yet taken away by the caller.
  std::vector<TimedFight> lines;

 private:
  void take(const std::string& chunk) {
    const Clock::time_point now = Clock::now();
    for (const char c : chunk) {
      if (c != '\n') {
        line_ += c;
        continue;
      }
      if (const std::optional<ReportedFight> fight = parseReportLine(line_)) {
        lines.push_back({now, *fight});
      } else if (other_.size() < 4096) {
        other_ += line_ + "\n";
      }
      line_.clear();
    }
  }

  QuilloraProcess& program_;
  std::string line_;
  std::string other_;
};

struct Slice {
  // The program as it runs by default, and with --shell-battles in the
  // slice after, on a soup of its own that started from the same warriors.
  long long iterations = 0;  // report-line intervals inside the slice
  double iterationSeconds = 0;
  long long shellIterations = 0;
  double shellIterationSeconds = 0;
  // The resident run's battles, fought again on the same warriors.
  long long battles = 0;
  double shellSeconds = 0;       // through /bin/sh -c, as the shell path
  double directSeconds = 0;      // the same argument lists by direct exec
  long long inexactBattles = 0;  // that met a later warrior than the run's
  // A sample of them by direct exec with many rounds and with one: their
  // simulation alone, the per-round difference times the rounds; and with
  // one round by direct exec and on a resident server of the bench's own.
  long long sampled = 0;
  double simulationSeconds = 0;
  double directOneRoundSeconds = 0;
  double serverOneRoundSeconds = 0;

  double ratio() const {
    return (iterations / iterationSeconds) / (battles / directSeconds);
  }
};

// Runs pmars with arguments by direct exec, its output into scoreFile and
// its errors into /dev/null, and returns the seconds it took.
double runDirect(const std::vector<std::string>& arguments,
                 const std::string& scoreFile) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, scoreFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY,
                                   0);
  std::vector<std::string> words = arguments;
  words.insert(words.begin(), kSetUpSimulator);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  const int failed = posix_spawn(&child, kSetUpSimulator, &files, nullptr,
                                 argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) throw std::runtime_error("cannot start pmars");
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return secondsBetween(start, Clock::now());
}

// Fights arguments on server and returns the seconds until its answer.
double runOnServer(SimulatorServer& server,
                   const std::vector<std::string>& arguments) {
  const Clock::time_point start = Clock::now();
  if (!server.send(arguments)) throw std::runtime_error("no pmars server");
  SimulatorAnswer answer;
  for (;;) {
    switch (server.readAnswer(answer)) {
      case SimulatorServer::Progress::kAnswered:
        return secondsBetween(start, Clock::now());
      case SimulatorServer::Progress::kBroken:
        throw std::runtime_error("the pmars server broke");
      case SimulatorServer::Progress::kPending:
        break;
    }
    pollfd ready{server.answerDescriptor(), POLLIN, 0};
    ::poll(&ready, 1, 1000);
  }
}

// arguments with the value after "-r" replaced by rounds.
std::vector<std::string> withRounds(std::vector<std::string> arguments,
                                    int rounds) {
  const auto r = std::find(arguments.begin(), arguments.end(), "-r");
  if (r == arguments.end() || r + 1 == arguments.end()) {
    throw std::runtime_error("no -r in the battle's arguments");
  }
  *(r + 1) = std::to_string(rounds);
  return arguments;
}

std::string textOf(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) {
    throw std::runtime_error("cannot read " + path);
  }
  return text;
}

// A copy of the program's soup that follows its changes: the same battles,
// fought over again in it, meet the same warriors. The program is paused
// while the copy catches up.
class ReplaySoup {
 public:
  ReplaySoup(const Context& ctx, std::string programDirectory,
             std::string directory)
      : ctx_(ctx),
        programDirectory_(std::move(programDirectory)),
        directory_(std::move(directory)) {
    copyDirectory(programDirectory_ + "/" + ctx.settings.soupdir,
                  directory_ + "/" + ctx.settings.soupdir);
  }

  // Follows the program through lines, in order: the battles of the lines
  // in [timedFrom, timedTo) are fought here, back to back and timed, and
  // every loser's file then takes the content it has in the program's soup
  // now. They are fought twice from the same start: through SystemShell as
  // the battle command lines stand, and by direct exec of the same argument
  // lists (a sample also with many rounds and with one); the order of the
  // two alternates with shellFirst. A cell that loses twice among lines
  // already holds its last child at its first loss, so that a battle it
  // fights in between meets a later warrior than the program's did: such
  // battles are counted as inexact.
  void follow(const std::vector<TimedFight>& lines, std::size_t timedFrom,
              std::size_t timedTo, bool shellFirst, Slice& slice) {
    ScopedCurrentDirectory inside(directory_);
    std::vector<std::string> losers;
    std::map<std::string, std::size_t> lastLoss;
    std::map<std::string, std::string> startTexts;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      losers.push_back(pathOf(lines[k].fight.loser));
      lastLoss[losers.back()] = k;
      if (startTexts.count(losers.back()) == 0) {
        startTexts[losers.back()] = textOf(losers.back());
      }
    }
    const Replay replay{lines, losers, lastLoss, timedFrom, timedTo};
    fight(replay, !shellFirst, slice);
    for (const auto& [path, text] : startTexts) overwriteTextFile(path, text);
    fight(replay, shellFirst, slice);
  }

  const std::string& example() const { return example_; }

 private:
  struct Replay {
    const std::vector<TimedFight>& lines;
    const std::vector<std::string>& losers;
    const std::map<std::string, std::size_t>& lastLoss;
    std::size_t timedFrom;
    std::size_t timedTo;
  };

  std::string pathOf(const std::string& tag) const {
    const TagPair cell = parseCellTag(ctx_, tag);
    return cellPath(ctx_, cell.second, cell.first);
  }

  // One replay from the copy's state at the slice's start, through the
  // shell or by direct exec; inexact battles are counted on the shell's.
  void fight(const Replay& r, bool direct, Slice& slice) {
    std::map<std::string, std::size_t> lostAt;  // first loss among lines
    ScopedQuietStandardError quiet;
    SystemShell shell;
    const std::size_t sampleEvery =
        std::max<std::size_t>(1, (r.timedTo - r.timedFrom) / kSamplesPerSlice);
    const std::optional<std::vector<std::string>> options =
        serverBattleOptions(ctx_.settings, ctx_.battlecmd, kSetUpSimulator);
    if (!options) throw std::runtime_error("not the ordinary battle command");
    for (std::size_t k = 0; k < r.lines.size(); ++k) {
      if (k >= r.timedFrom && k < r.timedTo) {
        const std::string first = pathOf(r.lines[k].fight.first);
        const std::string second = pathOf(r.lines[k].fight.second);
        const std::vector<std::string> arguments =
            serverBattleArguments(*options, first, second);
        if (direct) {
          slice.directSeconds += runDirect(arguments, ctx_.scoreFile);
          if ((k - r.timedFrom) % sampleEvery == 0) {
            const double many =
                runDirect(withRounds(arguments, kManyRounds), ctx_.scoreFile);
            const double one =
                runDirect(withRounds(arguments, 1), ctx_.scoreFile);
            slice.simulationSeconds +=
                (many - one) / (kManyRounds - 1) * ctx_.settings.rounds;
            slice.directOneRoundSeconds += one;
            slice.serverOneRoundSeconds +=
                runOnServer(server_, withRounds(arguments, 1));
            ++slice.sampled;
          }
        } else {
          if (changesLater(first, k, lostAt, r.lastLoss) ||
              changesLater(second, k, lostAt, r.lastLoss)) {
            ++slice.inexactBattles;
          }
          ++slice.battles;
          example_ =
              battleCommandLine(ctx_.battlecmd, first, second, ctx_.scoreFile);
          const Clock::time_point start = Clock::now();
          shell.run(example_);
          slice.shellSeconds += secondsBetween(start, Clock::now());
        }
      }
      lostAt.emplace(r.losers[k], k);
      overwriteTextFile(r.losers[k],
                        textOf(programDirectory_ + "/" + r.losers[k]));
    }
  }

  // True iff the cell lost before line k among these lines and loses again
  // after it, so that its copy already holds the later child.
  static bool changesLater(const std::string& cell, std::size_t k,
                           const std::map<std::string, std::size_t>& lostAt,
                           const std::map<std::string, std::size_t>& lastLoss) {
    return lostAt.count(cell) != 0 && lastLoss.at(cell) > k;
  }

  const Context& ctx_;
  std::string programDirectory_;
  std::string directory_;
  std::string example_;
  ForkServerProcess server_{kSetUpSimulator};
};

// The run loop in this process with the real shell and simulator, for the
// given number of battles.
struct InProcessRun {
  double seconds = 0;
  double shellSeconds = 0;
  double cpuSeconds = 0;  // of this process alone
};

double cpuSecondsSoFar() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

InProcessRun runInProcess(const Context& ctx, long long battles,
                          unsigned seed) {
  ScopedQuietStandardError quiet;
  SystemShell system;
  TimedShell shell(system);
  NullConsole console;
  MersenneRandom random;
  random.seed(seed);
  Context run = ctx;
  const double cpuStart = cpuSecondsSoFar();
  const Clock::time_point start = Clock::now();
  evolveFights(run, console, shell, random, battles);
  return {secondsBetween(start, Clock::now()), shell.secondsInside(),
          cpuSecondsSoFar() - cpuStart};
}

// Brings the soup in the current directory to where the slices start: a
// filled soup evolved by the program's run loop with the real simulator, or
// a copy of the one an earlier invocation kept in cache. Returns true iff it
// came from the cache.
bool prepareSoup(const std::string& cache, const Context& ctx) {
  const std::string complete = cache + "/complete";
  if (std::filesystem::exists(complete)) {
    copyDirectory(cache + "/soup", ctx.settings.soupdir);
    syncFileSystem(ctx.settings.soupdir);
    return true;
  }
  fillSoup(ctx, 1);
  progress("evolving the soup for " + std::to_string(kEvolveIterations) +
           " iterations (kept for the next invocation)");
  runInProcess(ctx, kEvolveIterations, 1);
  std::filesystem::remove_all(cache);
  copyDirectory(ctx.settings.soupdir, cache + "/soup");
  writeTextFile(complete, "");
  syncFileSystem(ctx.settings.soupdir);
  return false;
}

// Lets program run for a slice while reader reads its report lines, then
// pauses it. The slice's lines are those read after the resumption (the
// slice's start) has settled and before the pause, [first, last): what the
// pipe still holds came after it. Their intervals are the slice's
// iterations.
std::pair<std::size_t, std::size_t> timeSlice(
    QuilloraProcess& program, ReportReader& reader, const std::string& which,
    double seconds, long long& iterations, double& iterationSeconds) {
  const Clock::time_point start = Clock::now();
  std::size_t first = reader.lines.size();
  if (!reader.readUntil(start + asDuration(seconds))) {
    throw std::runtime_error(which + " ended during a slice");
  }
  program.pause();
  const std::size_t before = first;
  const std::size_t last = reader.lines.size();
  const Clock::time_point keepFrom = start + asDuration(kResumeSettleSeconds);
  while (first < last && reader.lines[first].time < keepFrom) ++first;
  reader.drain();
  if (last - first < 2) {
    throw std::runtime_error("too few report lines of " + which +
                             " in a slice: " + std::to_string(last - first) +
                             " of " + std::to_string(last - before));
  }
  iterations = static_cast<long long>(last - first) - 1;
  iterationSeconds =
      secondsBetween(reader.lines[first].time, reader.lines[last - 1].time);
  return {first, last};
}

}  // namespace

Report measureHeadline(const BenchOptions& options) {
  Shape shape = options.quick ? kQuick : Shape{};
  if (options.slices > 0) shape.slices = options.slices;
  if (options.sliceSeconds > 0) shape.sliceSeconds = options.sliceSeconds;
  const std::string cache =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().string() +
      "/evolved-77x21";
  if (options.freshSoup) std::filesystem::remove_all(cache);

  TempDir dir;
  ScopedCurrentDirectory inside(dir.path());
  const Settings settings = benchSettings(77, 21, false);
  writeTextFile(kSettingsFileName, defaultSettingsFileText(settings));
  const Context ctx = benchContext(settings);
  const bool fromCache = prepareSoup(cache, ctx);

  ReplaySoup replay(ctx, dir.path(), dir.file("replay"));
  // The --shell-battles program evolves a copy of the same soup.
  const std::string shellDir = dir.file("shell");
  std::filesystem::create_directories(shellDir);
  copyDirectory(ctx.settings.soupdir, shellDir + "/" + ctx.settings.soupdir);
  writeTextFile(shellDir + "/" + kSettingsFileName,
                defaultSettingsFileText(settings));
  syncFileSystem(shellDir);
  deleteFile(ctx.settings.deletefile);
  QuilloraProcess program(dir.path(), "",
                          QuilloraProcess::Command{{options.binary}});
  QuilloraProcess shellProgram(
      shellDir, "",
      QuilloraProcess::Command{{options.binary, "--shell-battles"}});
  ReportReader reports(program);
  ReportReader shellReports(shellProgram);
  reports.awaitFirstReport();
  shellReports.awaitFirstReport();
  shellProgram.pause();
  shellReports.drain();
  shellReports.lines.clear();
  reports.readUntil(Clock::now() + asDuration(kSettleSeconds));

  std::vector<Slice> slices;
  for (int i = 0; i < shape.slices; ++i) {
    Slice slice;
    const auto [first, last] =
        timeSlice(program, reports, "the run", shape.sliceSeconds,
                  slice.iterations, slice.iterationSeconds);
    // The iterations between the first line and the last are the ones
    // timed: their battles are those of the lines after the first.
    replay.follow(reports.lines, first + 1, last, i % 2 == 0, slice);
    reports.lines.clear();
    shellProgram.resume();
    timeSlice(shellProgram, shellReports, "the --shell-battles run",
              shape.sliceSeconds, slice.shellIterations,
              slice.shellIterationSeconds);
    shellReports.lines.clear();
    program.resume();
    slices.push_back(slice);
    progress("slice " + std::to_string(i + 1) +
             format(": run %.1f iterations/s",
                    slice.iterations / slice.iterationSeconds) +
             format(", --shell-battles %.1f",
                    slice.shellIterations / slice.shellIterationSeconds) +
             format("; bare direct exec %.1f battles/s",
                    slice.battles / slice.directSeconds) +
             format(", via sh %.1f", slice.battles / slice.shellSeconds) +
             " (" + std::to_string(slice.battles) + ", " +
             std::to_string(slice.inexactBattles) + " inexact)" +
             format("; simulation alone %.1f",
                    slice.sampled / slice.simulationSeconds) +
             format("; ratio %.3f", slice.ratio()));
  }
  shellProgram.resume();
  deleteFile(ctx.settings.deletefile);
  deleteFile(shellDir + "/" + ctx.settings.deletefile);
  reports.readToEnd();
  shellReports.readToEnd();
  program.wait(std::chrono::minutes(1));
  shellProgram.wait(std::chrono::minutes(1));
  deleteFile(ctx.scoreFile);

  // Totals over the slices.
  const auto total = [&slices](auto Slice::*member) {
    double sum = 0;
    for (const Slice& s : slices) sum += s.*member;
    return sum;
  };
  const double battles = total(&Slice::battles);
  const double sampled = total(&Slice::sampled);
  const double run =
      total(&Slice::iterations) / total(&Slice::iterationSeconds);
  const double shellRun =
      total(&Slice::shellIterations) / total(&Slice::shellIterationSeconds);
  const double direct = battles / total(&Slice::directSeconds);
  const double simulation = sampled / total(&Slice::simulationSeconds);
  std::vector<double> ratios;
  for (const Slice& s : slices) ratios.push_back(s.ratio());
  std::sort(ratios.begin(), ratios.end());

  const long long inProcessIterations =
      std::max(kLeastInProcessIterations,
               static_cast<long long>(total(&Slice::iterations)) / 2);
  const InProcessRun inProcess = runInProcess(ctx, inProcessIterations, 2);
  const double n = static_cast<double>(inProcessIterations);

  Report report;
  report.rows = {
      {"headless run, 77 x 21, filled, displaysoup no, resident pmars "
       "(default)",
       format("%.1f iterations/s", run)},
      {"the same with --shell-battles (every battle via sh)",
       format("%.1f iterations/s", shellRun)},
      {"bare battles: the same pmars argument lists on the same warriors, "
       "direct exec",
       format("%.1f battles/s", direct) +
           format(" (%.0f", total(&Slice::inexactBattles)) +
           format(" of %.0f met a later warrior)", battles)},
      {"the same bare battles via /bin/sh -c (their command lines)",
       format("%.1f battles/s", battles / total(&Slice::shellSeconds))},
      {"simulation alone: (-r " + std::to_string(kManyRounds) +
           " minus -r 1) / " + std::to_string(kManyRounds - 1) +
           " per round x rounds",
       format("%.1f battles/s", simulation) +
           format(" (%.0f sampled)", sampled)},
      {"a sampled battle of one round (-r 1): direct exec / resident server",
       format("%.3f ms", 1e3 * total(&Slice::directOneRoundSeconds) / sampled) +
           format(" / %.3f ms",
                  1e3 * total(&Slice::serverOneRoundSeconds) / sampled)},
      {"ratio run / --shell-battles run", format("%.2f", run / shellRun),
       format(">= %.0f", kShellRatioTarget),
       run / shellRun >= kShellRatioTarget},
      {"ratio run / simulation alone", format("%.3f", run / simulation),
       format(">= %.2f", kSimulationRatioTarget),
       run / simulation >= kSimulationRatioTarget},
      {"ratio run / bare direct-exec battles",
       format("%.3f", run / direct) + format(" (slices %.3f", ratios.front()) +
           format(" .. %.3f", ratios.back()) +
           format(", median %.3f)", ratios[ratios.size() / 2])},
      {"same run loop in this process, real pmars: time in the shell",
       format("%.2f ms/iteration", inProcess.shellSeconds / n * 1e3)},
      {"same run loop in this process, real pmars: all the rest",
       format("%.0f us/iteration",
              (inProcess.seconds - inProcess.shellSeconds) / n * 1e6) +
           format(" (CPU %.0f us)", inProcess.cpuSeconds / n * 1e6)},
  };
  report.note =
      "the real quillora binary in a temporary directory (default "
      "quillora.ini but displaysoup no; the soup filled and then evolved by " +
      std::to_string(kEvolveIterations) +
      " iterations of the program's run loop with the real pmars, so that "
      "battles no longer lengthen as it evolves" +
      (fromCache ? ", kept from an earlier invocation" : "") +
      "), started once; after its first report line and " +
      format("%.0f", kSettleSeconds) + " s more, " +
      std::to_string(shape.slices) + " slices of " +
      format("%.0f", shape.sliceSeconds) +
      " s: its report lines counted on stdout (those of the first " +
      format("%.0f ms", kResumeSettleSeconds * 1e3) +
      " after a resumption left out), then the program paused (SIGSTOP to "
      "its process group; its resident pmars has a group of its own and "
      "only finishes the battle under way) and the battles of that slice's "
      "report lines fought again in order on the same warriors, back to back "
      "and each timed: by direct exec of " +
      kSetUpSimulator +
      " with the program's argument list, and through SystemShell (/bin/sh "
      "-c) as the command lines, e.g. `" +
      replay.example() +
      "`, the order of the two alternating from slice to slice, in a copy of "
      "the soup taken before the program started whose losers' files take "
      "their new content from the program's soup after their battle (a cell "
      "that lost twice in a slice holds its last child from its first loss "
      "on: the battles it fights in between are counted as meeting a later "
      "warrior); " +
      std::to_string(kSamplesPerSlice) +
      " battles a slice also fought with -r " + std::to_string(kManyRounds) +
      " and -r 1, untimed for the other rates, for the simulation alone, and "
      "with -r 1 on a resident server of the bench; then the same program "
      "with --shell-battles, started at the same time on its own copy of the "
      "same soup and paused meanwhile, ran for a slice of the same length "
      "and was paused again, its report lines counted the same way; then the "
      "first program resumed; both stopped at the end by deleting their "
      "DeleteMe; pmars's stderr to /dev/null on the bare side; rates from the "
      "totals; the in-process rows run the same loop in the bench for " +
      std::to_string(inProcessIterations) +
      " iterations with the real shell (the shell path), timing "
      "SystemShell::run apart from the rest.";
  return report;
}

}  // namespace quillora::bench
