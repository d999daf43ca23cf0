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
#include <stdexcept>

#include "base/text_file.h"
#include "battle/command_lines.h"
#include "bench_soup.h"
#include "canned_shell.h"
#include "control/evolution_run.h"
#include "grid_console.h"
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

double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// One started copy of the program, its standard output on a pipe.
class ProgramProcess {
 public:
  explicit ProgramProcess(const std::string& binary) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null",
                                     O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null",
                                     O_WRONLY, 0);
    // A process group of its own, so that a pause reaches the simulator too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    std::string name = binary;
    char* const arguments[] = {name.data(), nullptr};
    const int failed = posix_spawn(&pid_, binary.c_str(), &files, &attributes,
                                   arguments, environ);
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

  // Pauses or resumes the program and the simulator it runs.
  void pause() { ::kill(-pid_, SIGSTOP); }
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

// The battle command line of a report line "03_05 vs 03_06: 112  80 ...".
std::string battleLineOf(const Context& ctx, const std::string& report) {
  const std::size_t vs = report.find(" vs ");
  const std::size_t colon = report.find(':', vs);
  const TagPair first = parseCellTag(ctx, report.substr(0, vs));
  const TagPair second =
      parseCellTag(ctx, report.substr(vs + 4, colon - vs - 4));
  return battleCommandLine(
      ctx.battlecmd, cellPath(ctx, first.second, first.first),
      cellPath(ctx, second.second, second.first), ctx.scoreFile);
}

// Report lines with the time they were read.
class ReportReader {
 public:
  explicit ReportReader(ProgramProcess& program) : program_(program) {}

  // Reads until the time given or the end of the output; returns false at
  // the end. Keeps report lines read from keepFrom on.
  bool readUntil(Clock::time_point until, Clock::time_point keepFrom) {
    std::string chunk;
    while (Clock::now() < until) {
      if (!program_.read(chunk, 5)) return false;
      take(chunk, keepFrom);
    }
    return true;
  }
  // Reads what is left once the program has been asked to end.
  void readToEnd() {
    std::string chunk;
    while (program_.read(chunk, 100)) take(chunk, Clock::time_point::max());
  }
  // Waits for the first report line; throws when none comes within limit.
  void awaitFirstReport(double limitSeconds) {
    const Clock::time_point start = Clock::now();
    std::string chunk;
    while (!sawReport_) {
      if (!program_.read(chunk, 20) ||
          secondsBetween(start, Clock::now()) > limitSeconds) {
        throw std::runtime_error("the program printed no report line:\n" +
                                 other_ + line_);
      }
      take(chunk, Clock::time_point::max());
    }
  }

  std::vector<Clock::time_point> times;
  std::vector<std::string> lines;

 private:
  void take(const std::string& chunk, Clock::time_point keepFrom) {
    const Clock::time_point now = Clock::now();
    for (const char c : chunk) {
      if (c != '\n') {
        line_ += c;
        continue;
      }
      if (isReportLine(line_)) {
        sawReport_ = true;
        if (now >= keepFrom) {
          times.push_back(now);
          lines.push_back(line_);
        }
      } else if (other_.size() < 4096) {
        other_ += line_ + "\n";
      }
      line_.clear();
    }
  }

  ProgramProcess& program_;
  std::string line_;
  std::string other_;
  bool sawReport_ = false;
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
  if (evolutionRun(run, console, shell, random) != RunEnd::kStopFileGone) {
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

// The same command lines as the run's battles, back to back.
void runBattleSlice(const HeadlineOptions& options,
                    const std::vector<std::string>& lines,
                    HeadlineSlice& slice) {
  ScopedQuietStandardError quiet;
  SystemShell shell;
  const Clock::time_point start = Clock::now();
  Clock::time_point now = start;
  long long count = 0;
  while (secondsBetween(start, now) < options.sliceSeconds) {
    shell.run(lines[static_cast<std::size_t>(count) % lines.size()]);
    ++count;
    now = Clock::now();
  }
  slice.battles = count;
  slice.battleSeconds = secondsBetween(start, now);
}

}  // namespace

double HeadlineResult::iterationsPerSecond() const {
  long long n = 0;
  double t = 0;
  for (const HeadlineSlice& r : slices) {
    n += r.iterations;
    t += r.iterationSeconds;
  }
  return n / t;
}

double HeadlineResult::battlesPerSecond() const {
  long long n = 0;
  double t = 0;
  for (const HeadlineSlice& r : slices) {
    n += r.battles;
    t += r.battleSeconds;
  }
  return n / t;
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
  TempDir dir;
  ScopedCurrentDirectory inside(dir.path());
  const Settings settings = benchSettings(77, 21, false);
  writeTextFile(kSettingsFileName, defaultSettingsFileText(settings));
  const Context ctx = benchContext(settings);

  HeadlineResult result;
  result.soupFromCache = prepareSoup(options, ctx, progress);

  deleteFile(ctx.settings.deletefile);
  ProgramProcess program(options.binary);
  ReportReader reports(program);
  reports.awaitFirstReport(30);
  reports.readUntil(Clock::now() + secondsAsDuration(options.settleSeconds),
                    Clock::time_point::max());
  for (int i = 0; i < options.slices; ++i) {
    const Clock::time_point start = Clock::now();
    reports.times.clear();
    reports.lines.clear();
    if (!reports.readUntil(
            start + secondsAsDuration(options.sliceSeconds),
            start + secondsAsDuration(options.resumeSettleSeconds))) {
      throw std::runtime_error("the program ended during a slice");
    }
    program.pause();
    if (reports.times.size() < 2) {
      throw std::runtime_error("too few report lines in a slice");
    }
    HeadlineSlice slice;
    slice.iterations = static_cast<long long>(reports.times.size()) - 1;
    slice.iterationSeconds =
        secondsBetween(reports.times.front(), reports.times.back());
    std::vector<std::string> battles;
    for (std::size_t k = 1; k < reports.lines.size(); ++k) {
      battles.push_back(battleLineOf(ctx, reports.lines[k]));
    }
    result.battleCommandExample = battles.front();
    runBattleSlice(options, battles, slice);
    program.resume();
    result.slices.push_back(slice);
    char text[160];
    std::snprintf(text, sizeof text,
                  "slice %d: run %.1f iterations/s (%lld), bare %.1f "
                  "battles/s (%lld), ratio %.3f",
                  i + 1, slice.iterationsPerSecond(), slice.iterations,
                  slice.battlesPerSecond(), slice.battles, slice.ratio());
    progress(text);
  }
  deleteFile(ctx.settings.deletefile);
  reports.readToEnd();
  program.wait();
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
