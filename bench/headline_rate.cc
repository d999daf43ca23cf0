#include "headline_rate.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/text_file.h"
#include "battle/battle_route.h"
#include "battle/command_lines.h"
#include "bench_soup.h"
#include "canned_shell.h"
#include "control/evolution_run.h"
#include "control/run_battles.h"
#include "grid_console.h"
#include "platform/fork_server_process.h"
#include "platform/mersenne_random.h"
#include "platform/shell.h"
#include "platform/system_shell.h"
#include "settings/settings_file.h"
#include "soup/cell_naming.h"
#include "testing/temp_dir.h"

extern char** environ;

namespace quillora::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Battles of a slice also fought for their simulation cost alone.
constexpr std::size_t kSamplesPerSlice = 8;

double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// One started copy of the program in directory, with options, its standard
// output on a pipe.
class ProgramProcess {
 public:
  ProgramProcess(const std::string& binary, const std::string& directory,
                 std::vector<std::string> options) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null",
                                     O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null",
                                     O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&files, directory.c_str());
    // A process group of its own, so that a pause reaches all of it but the
    // simulators, which have groups of their own and run on to the end of
    // their battle, writing no file of the soup.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    options.insert(options.begin(), binary);
    std::vector<char*> arguments;
    for (std::string& word : options) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const int failed = posix_spawn(&pid_, binary.c_str(), &files, &attributes,
                                   arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    ::close(fds[1]);
    if (failed != 0) {
      ::close(fds[0]);
      throw std::runtime_error("cannot start " + binary);
    }
    out_ = fds[0];
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;
  ~ProgramProcess() {
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0) {
      ::kill(-pid_, SIGKILL);
      wait();
    }
  }

  // Pauses the program and the simulator it runs; returns once the program
  // has stopped, so that it writes no file after the return. A program
  // caught starting a child cannot stop until the child runs, which the
  // pause holds back too: it writes nothing either, and after a while it is
  // taken as paused.
  void pause() {
    ::kill(-pid_, SIGSTOP);
    const std::string stat = "/proc/" + std::to_string(pid_) + "/stat";
    for (int waited = 0; waited < 100; ++waited) {
      std::string text;
      if (!readTextFile(stat, text)) return;
      const std::size_t close = text.rfind(')');
      if (close + 2 < text.size() && text[close + 2] == 'T') return;
      ::usleep(1000);
    }
  }
  void resume() { ::kill(-pid_, SIGCONT); }

  // Reads what the program printed within milliseconds. Returns false at
  // the end of its output.
  bool read(std::string& chunk, int milliseconds) {
    chunk.clear();
    pollfd ready{out_, POLLIN, 0};
    const int n = ::poll(&ready, 1, milliseconds);
    if (n <= 0) return true;
    char buffer[4096];
    const ssize_t got = ::read(out_, buffer, sizeof buffer);
    if (got < 0) return errno == EINTR;
    chunk.assign(buffer, static_cast<std::size_t>(got));
    return got > 0;
  }

  void wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

bool isReportLine(const std::string& line) {
  return line.find(" vs ") != std::string::npos &&
         line.find("Gen:") != std::string::npos;
}

struct ReportLine {
  Clock::time_point time;  // when it was read
  std::string text;
};

// Report lines with the time they were read, every one of them, so that a
// copy of the soup can follow the program's changes in order.
class ReportReader {
 public:
  explicit ReportReader(ProgramProcess& program) : program_(program) {}

  // Reads until the time given or the end of the output; returns false at
  // the end.
  bool readUntil(Clock::time_point until) {
    std::string chunk;
    while (Clock::now() < until) {
      if (!program_.read(chunk, 5)) return false;
      take(chunk);
    }
    return true;
  }
  // Reads what the pipe already holds.
  void drain() {
    std::string chunk;
    while (program_.read(chunk, 0) && !chunk.empty()) take(chunk);
  }
  // Reads what is left once the program has been asked to end.
  void readToEnd() {
    std::string chunk;
    while (program_.read(chunk, 100)) take(chunk);
  }
  // Waits for the first report line; throws when none comes within limit.
  void awaitFirstReport(double limitSeconds) {
    const Clock::time_point start = Clock::now();
    std::string chunk;
    while (lines.empty()) {
      if (!program_.read(chunk, 20) ||
          secondsBetween(start, Clock::now()) > limitSeconds) {
        throw std::runtime_error("the program printed no report line:\n" +
                                 other_ + line_);
      }
      take(chunk);
    }
  }

  // Read and not yet taken away by the caller.
  std::vector<ReportLine> lines;

 private:
  void take(const std::string& chunk) {
    const Clock::time_point now = Clock::now();
    for (const char c : chunk) {
      if (c != '\n') {
        line_ += c;
        continue;
      }
      if (isReportLine(line_)) {
        lines.push_back({now, line_});
      } else if (other_.size() < 4096) {
        other_ += line_ + "\n";
      }
      line_.clear();
    }
  }

  ProgramProcess& program_;
  std::string line_;
  std::string other_;
};

Clock::duration secondsAsDuration(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(seconds));
}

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

// Runs the program's run loop here, with the real shell and simulator, for
// the given number of battles.
InProcessRun runInProcess(const Context& ctx, long long battles,
                          unsigned seed) {
  ScopedQuietStandardError quiet;
  SystemShell system;
  CountingShell shell(system, ctx.settings.deletefile, battles);
  NullConsole console;
  MersenneRandom random;
  random.seed(seed);
  Context run = ctx;
  const double cpuStart = cpuSecondsSoFar();
  const Clock::time_point start = Clock::now();
  if (evolutionRun(run, console, shell, random,
                   *runBattlesFor(run, shell, nullptr, {}))
          .end != RunEnd::kStopFileGone) {
    throw std::runtime_error("the run halted");
  }
  return {secondsBetween(start, Clock::now()), shell.secondsInside(),
          cpuSecondsSoFar() - cpuStart};
}

// Brings the soup in the current directory to where the slices start: a
// filled soup evolved by the program's run loop with the real simulator, or
// a copy of the one an earlier invocation kept. Returns true iff it came
// from the cache.
bool prepareSoup(const HeadlineOptions& options, const Context& ctx,
                 void (*progress)(const std::string&)) {
  namespace fs = std::filesystem;
  const std::string& cache = options.cacheDirectory;
  const std::string complete = cache + "/complete";
  if (!cache.empty() && fs::exists(complete)) {
    copyDirectory(cache + "/soup", ctx.settings.soupdir);
    syncFileSystem(ctx.settings.soupdir);
    return true;
  }
  fillSoup(ctx, 1);
  progress("evolving the soup for " + std::to_string(options.evolveIterations) +
           " iterations (kept for the next invocation)");
  runInProcess(ctx, options.evolveIterations, 1);
  if (!cache.empty()) {
    fs::remove_all(cache);
    copyDirectory(ctx.settings.soupdir, cache + "/soup");
    writeTextFile(complete, "");
  }
  syncFileSystem(ctx.settings.soupdir);
  return false;
}

// The loser's cell file of a report line "... 03_05-->03_06 ...".
std::string loserPathOf(const Context& ctx, const std::string& report) {
  const std::size_t arrow = report.find("-->");
  if (arrow == std::string::npos) {
    throw std::runtime_error("no outcome in the report line " + report);
  }
  const std::size_t from = arrow + 3;
  const std::size_t to = report.find(' ', from);
  const TagPair loser = parseCellTag(ctx, report.substr(from, to - from));
  return cellPath(ctx, loser.second, loser.first);
}

std::string textOf(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text))
    throw std::runtime_error("cannot read " + path);
  return text;
}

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
                                    const std::string& rounds) {
  const auto r = std::find(arguments.begin(), arguments.end(), "-r");
  if (r == arguments.end() || r + 1 == arguments.end()) {
    throw std::runtime_error("no -r in the battle's arguments");
  }
  *(r + 1) = rounds;
  return arguments;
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
  // the battle command lines stand (slice.battleSeconds), and by direct
  // exec of the same argument lists (slice.directSeconds, with a sample
  // also fought with -r 1000 and -r 1 for slice.simulationSeconds); the
  // order of the two alternates with shellFirst. A cell that loses twice
  // among lines already holds its last child at its first loss, so that a
  // battle it fights in between meets a later warrior than the program's
  // did: such battles are counted as inexact.
  void follow(const std::vector<ReportLine>& lines, std::size_t timedFrom,
              std::size_t timedTo, bool shellFirst, HeadlineSlice& slice) {
    ScopedCurrentDirectory inside(directory_);
    std::vector<std::string> losers;
    std::map<std::string, std::size_t> lastLoss;
    std::map<std::string, std::string> startTexts;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      losers.push_back(loserPathOf(ctx_, lines[k].text));
      lastLoss[losers.back()] = k;
      if (startTexts.count(losers.back()) == 0) {
        startTexts[losers.back()] = textOf(losers.back());
      }
    }
    fight(lines, losers, lastLoss, timedFrom, timedTo, !shellFirst, slice);
    for (const auto& [path, text] : startTexts) overwriteTextFile(path, text);
    fight(lines, losers, lastLoss, timedFrom, timedTo, shellFirst, slice);
  }

  const std::string& example() const { return example_; }

 private:
  struct Battle {
    std::string first;
    std::string second;
    std::string commandLine;
    std::vector<std::string> arguments;  // of pmars, for the direct exec
  };

  Battle battleOf(const std::string& report) const {
    const std::size_t vs = report.find(" vs ");
    const std::size_t colon = report.find(':', vs);
    const TagPair a = parseCellTag(ctx_, report.substr(0, vs));
    const TagPair b = parseCellTag(ctx_, report.substr(vs + 4, colon - vs - 4));
    Battle battle{cellPath(ctx_, a.second, a.first),
                  cellPath(ctx_, b.second, b.first),
                  "",
                  {}};
    battle.commandLine = battleCommandLine(ctx_.battlecmd, battle.first,
                                           battle.second, ctx_.scoreFile);
    const std::optional<std::vector<std::string>> options =
        serverBattleOptions(ctx_.settings, ctx_.battlecmd, kSetUpSimulator);
    if (!options) throw std::runtime_error("not the ordinary battle command");
    battle.arguments =
        serverBattleArguments(*options, battle.first, battle.second);
    return battle;
  }

  // One replay of lines from the copy's state at the slice's start, through
  // the shell or by direct exec; inexact battles are counted on the first.
  void fight(const std::vector<ReportLine>& lines,
             const std::vector<std::string>& losers,
             const std::map<std::string, std::size_t>& lastLoss,
             std::size_t timedFrom, std::size_t timedTo, bool direct,
             HeadlineSlice& slice) {
    std::map<std::string, std::size_t> lostAt;  // first loss among lines
    ScopedQuietStandardError quiet;
    SystemShell shell;
    const std::size_t sampleEvery =
        std::max<std::size_t>(1, (timedTo - timedFrom) / kSamplesPerSlice);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (k >= timedFrom && k < timedTo) {
        const Battle battle = battleOf(lines[k].text);
        if (direct) {
          slice.directSeconds += runDirect(battle.arguments, ctx_.scoreFile);
          if ((k - timedFrom) % sampleEvery == 0) {
            const double many =
                runDirect(withRounds(battle.arguments, "1000"), ctx_.scoreFile);
            const double one =
                runDirect(withRounds(battle.arguments, "1"), ctx_.scoreFile);
            slice.simulationSeconds +=
                (many - one) / 999 * ctx_.settings.rounds;
            slice.directOneRoundSeconds += one;
            slice.serverOneRoundSeconds +=
                runOnServer(server_, withRounds(battle.arguments, "1"));
            ++slice.sampledBattles;
          }
        } else {
          if (changesLater(battle.first, k, lostAt, lastLoss) ||
              changesLater(battle.second, k, lostAt, lastLoss)) {
            ++slice.inexactBattles;
          }
          ++slice.battles;
          example_ = battle.commandLine;
          const Clock::time_point start = Clock::now();
          shell.run(battle.commandLine);
          slice.battleSeconds += secondsBetween(start, Clock::now());
        }
      }
      lostAt.emplace(losers[k], k);
      overwriteTextFile(losers[k], textOf(programDirectory_ + "/" + losers[k]));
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

}  // namespace

namespace {

// Events per second over all slices: their count over their time.
double totalRate(const std::vector<HeadlineSlice>& slices,
                 long long HeadlineSlice::*count,
                 double HeadlineSlice::*seconds) {
  long long n = 0;
  double t = 0;
  for (const HeadlineSlice& r : slices) {
    n += r.*count;
    t += r.*seconds;
  }
  return n / t;
}

}  // namespace

double HeadlineResult::iterationsPerSecond() const {
  return totalRate(slices, &HeadlineSlice::iterations,
                   &HeadlineSlice::iterationSeconds);
}

double HeadlineResult::shellIterationsPerSecond() const {
  return totalRate(slices, &HeadlineSlice::shellIterations,
                   &HeadlineSlice::shellIterationSeconds);
}

double HeadlineResult::battlesPerSecond() const {
  return totalRate(slices, &HeadlineSlice::battles,
                   &HeadlineSlice::battleSeconds);
}

double HeadlineResult::directBattlesPerSecond() const {
  return totalRate(slices, &HeadlineSlice::battles,
                   &HeadlineSlice::directSeconds);
}

double HeadlineResult::simulationBattlesPerSecond() const {
  return totalRate(slices, &HeadlineSlice::sampledBattles,
                   &HeadlineSlice::simulationSeconds);
}

long long HeadlineResult::battles() const {
  long long n = 0;
  for (const HeadlineSlice& r : slices) n += r.battles;
  return n;
}

long long HeadlineResult::inexactBattles() const {
  long long n = 0;
  for (const HeadlineSlice& r : slices) n += r.inexactBattles;
  return n;
}

long long HeadlineResult::sampledBattles() const {
  long long n = 0;
  for (const HeadlineSlice& r : slices) n += r.sampledBattles;
  return n;
}

double HeadlineResult::directOneRoundMillis() const {
  return 1e3 / totalRate(slices, &HeadlineSlice::sampledBattles,
                         &HeadlineSlice::directOneRoundSeconds);
}

double HeadlineResult::serverOneRoundMillis() const {
  return 1e3 / totalRate(slices, &HeadlineSlice::sampledBattles,
                         &HeadlineSlice::serverOneRoundSeconds);
}

namespace {

std::vector<double> sortedRatios(const std::vector<HeadlineSlice>& slices) {
  std::vector<double> ratios;
  for (const HeadlineSlice& s : slices) ratios.push_back(s.ratio());
  std::sort(ratios.begin(), ratios.end());
  return ratios;
}

}  // namespace

double HeadlineResult::medianSliceRatio() const {
  const std::vector<double> r = sortedRatios(slices);
  return r.empty() ? 0 : r[r.size() / 2];
}

double HeadlineResult::lowestSliceRatio() const {
  const std::vector<double> r = sortedRatios(slices);
  return r.empty() ? 0 : r.front();
}

double HeadlineResult::highestSliceRatio() const {
  const std::vector<double> r = sortedRatios(slices);
  return r.empty() ? 0 : r.back();
}

HeadlineResult measureHeadline(const HeadlineOptions& options,
                               void (*progress)(const std::string&)) {
  namespace fs = std::filesystem;
  TempDir dir;
  ScopedCurrentDirectory inside(dir.path());
  const Settings settings = benchSettings(77, 21, false);
  writeTextFile(kSettingsFileName, defaultSettingsFileText(settings));
  const Context ctx = benchContext(settings);

  HeadlineResult result;
  result.soupFromCache = prepareSoup(options, ctx, progress);

  ReplaySoup replay(ctx, dir.path(), dir.file("replay"));
  // The --shell-battles program evolves a copy of the same soup.
  const std::string shellDir = dir.file("shell");
  fs::create_directories(shellDir);
  copyDirectory(ctx.settings.soupdir, shellDir + "/" + ctx.settings.soupdir);
  writeTextFile(shellDir + "/" + kSettingsFileName,
                defaultSettingsFileText(settings));
  syncFileSystem(shellDir);
  deleteFile(ctx.settings.deletefile);
  ProgramProcess program(options.binary, dir.path(), {});
  ProgramProcess shellProgram(options.binary, shellDir, {"--shell-battles"});
  ReportReader reports(program);
  ReportReader shellReports(shellProgram);
  reports.awaitFirstReport(30);
  shellReports.awaitFirstReport(30);
  shellProgram.pause();
  shellReports.drain();
  shellReports.lines.clear();
  reports.readUntil(Clock::now() + secondsAsDuration(options.settleSeconds));
  // The report lines of one slice: those read after the resumption has
  // settled and before the pause; what the pipe still holds came after it.
  const auto sliceLines = [&](ReportReader& reader, const char* which,
                              Clock::time_point start, std::size_t before,
                              std::size_t& first, std::size_t& last) {
    last = reader.lines.size();
    const Clock::time_point keepFrom =
        start + secondsAsDuration(options.resumeSettleSeconds);
    first = before;
    while (first < last && reader.lines[first].time < keepFrom) ++first;
    reader.drain();
    if (last - first < 2) {
      throw std::runtime_error(std::string("too few report lines of ") + which +
                               " in a slice: " + std::to_string(last - first) +
                               " of " + std::to_string(last - before));
    }
  };
  for (int i = 0; i < options.slices; ++i) {
    HeadlineSlice slice;
    Clock::time_point start = Clock::now();
    const std::size_t before = reports.lines.size();
    if (!reports.readUntil(start + secondsAsDuration(options.sliceSeconds))) {
      throw std::runtime_error("the program ended during a slice");
    }
    program.pause();
    std::size_t first = 0;
    std::size_t last = 0;
    sliceLines(reports, "the run", start, before, first, last);
    slice.iterations = static_cast<long long>(last - first) - 1;
    slice.iterationSeconds =
        secondsBetween(reports.lines[first].time, reports.lines[last - 1].time);
    // The iterations between the first line and the last are the ones
    // timed: their battles are those of the lines after the first.
    replay.follow(reports.lines, first + 1, last, i % 2 == 0, slice);
    reports.lines.clear();

    shellProgram.resume();
    start = Clock::now();
    if (!shellReports.readUntil(start +
                                secondsAsDuration(options.sliceSeconds))) {
      throw std::runtime_error("the --shell-battles program ended");
    }
    shellProgram.pause();
    sliceLines(shellReports, "the --shell-battles run", start, 0, first, last);
    slice.shellIterations = static_cast<long long>(last - first) - 1;
    slice.shellIterationSeconds = secondsBetween(
        shellReports.lines[first].time, shellReports.lines[last - 1].time);
    shellReports.lines.clear();

    program.resume();
    result.slices.push_back(slice);
    char text[300];
    std::snprintf(text, sizeof text,
                  "slice %d: run %.1f iterations/s (%lld), --shell-battles "
                  "%.1f; bare direct exec %.1f battles/s, via sh %.1f (%lld, "
                  "%lld inexact); simulation alone %.1f (%lld); ratio %.3f",
                  i + 1, slice.iterationsPerSecond(), slice.iterations,
                  slice.shellIterations / slice.shellIterationSeconds,
                  slice.directBattlesPerSecond(),
                  slice.battles / slice.battleSeconds, slice.battles,
                  slice.inexactBattles,
                  slice.sampledBattles / slice.simulationSeconds,
                  slice.sampledBattles, slice.ratio());
    progress(text);
  }
  result.battleCommandExample = replay.example();
  shellProgram.resume();
  deleteFile(ctx.settings.deletefile);
  deleteFile(shellDir + "/" + ctx.settings.deletefile);
  reports.readToEnd();
  shellReports.readToEnd();
  program.wait();
  shellProgram.wait();
  deleteFile(ctx.scoreFile);

  long long iterations = 0;
  for (const HeadlineSlice& r : result.slices) iterations += r.iterations;
  result.inProcessIterations = std::max(1000LL, iterations / 2);
  const InProcessRun run = runInProcess(ctx, result.inProcessIterations, 2);
  const double n = static_cast<double>(result.inProcessIterations);
  result.inProcessShellMillis = run.shellSeconds / n * 1e3;
  result.inProcessOwnMicros = (run.seconds - run.shellSeconds) / n * 1e6;
  result.inProcessCpuMicros = run.cpuSeconds / n * 1e6;
  return result;
}

}  // namespace quillora::bench
