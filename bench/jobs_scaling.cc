#include "jobs_scaling.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "base/text_file.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program started in a directory with -j N, its standard output on a
// pipe and its standard error discarded.
class JobsProgram {
 public:
  JobsProgram(const std::string& binary, const std::string& dir, int jobs) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    std::string name = binary;
    std::string option = "-j";
    std::string count = std::to_string(jobs);
    char* const arguments[] = {name.data(), option.data(), count.data(),
                               nullptr};
    pid_ = ::fork();
    if (pid_ == 0) {
      const int in = ::open("/dev/null", O_RDONLY);
      const int err = ::open("/dev/null", O_WRONLY);
      if (in < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
      ::dup2(in, STDIN_FILENO);
      ::dup2(fds[1], STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      ::execv(binary.c_str(), arguments);
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
      ::close(fds[0]);
      throw std::runtime_error("cannot start " + binary);
    }
    out_ = fds[0];
  }
  JobsProgram(const JobsProgram&) = delete;
  JobsProgram& operator=(const JobsProgram&) = delete;
  ~JobsProgram() {
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }

  // Reads the output until the clock reaches until; returns the line ends
  // read, or -1 at the end of the output. Each iteration begins its report
  // line with a line end once its battle is over, so line ends count
  // finished iterations.
  long long countLinesUntil(Clock::time_point until) {
    long long lines = 0;
    char buffer[65536];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - Clock::now());
      if (left.count() <= 0) return lines;
      pollfd ready{out_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
      const ssize_t got = ::read(out_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return -1;
      lines += std::count(buffer, buffer + got, '\n');
    }
  }

  // Waits for the end of the output, then for the program.
  void drainAndWait() {
    while (countLinesUntil(Clock::now() + std::chrono::seconds(1)) >= 0) {
    }
    wait();
  }

 private:
  void wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int out_ = -1;
};

// Starts the program on dir, waits until it reports fights, lets it settle
// and counts the iterations of one slice; then stops it.
JobsRate measureOnce(const JobsOptions& options, const std::string& dir,
                     int jobs) {
  JobsProgram program(options.binary, dir, jobs);
  // The start: the banner, the settings, the pause of three seconds, then
  // the first reports.
  const auto startLimit = Clock::now() + std::chrono::seconds(60);
  long long seen = 0;
  while (seen < 20) {
    const long long n =
        program.countLinesUntil(Clock::now() + std::chrono::milliseconds(50));
    if (n < 0 || Clock::now() > startLimit) {
      throw std::runtime_error("the program did not report fights");
    }
    seen += n;
  }
  program.countLinesUntil(
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(options.settleSeconds)));
  const Clock::time_point start = Clock::now();
  const long long lines = program.countLinesUntil(
      start + std::chrono::duration_cast<Clock::duration>(
                  std::chrono::duration<double>(options.sliceSeconds)));
  const double seconds =
      std::chrono::duration<double>(Clock::now() - start).count();
  deleteFile(dir + "/DeleteMe");
  program.drainAndWait();
  if (lines <= 0) throw std::runtime_error("the program stopped reporting");
  return {jobs, lines, seconds};
}

void copySoup(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  fs::copy(from + "/quillora.ini", to + "/quillora.ini");
  fs::copy(from + "/soup", to + "/soup", fs::copy_options::recursive);
}

}  // namespace

std::vector<JobsRate> measureJobsScaling(const JobsOptions& options,
                                         void (*progress)(const std::string&)) {
  TempDir work;
  const std::string evolved = work.file("evolved");
  fs::create_directories(evolved);
  spit(evolved + "/quillora.ini", "displaysoup no\r\n");
  {
    progress("  filling and evolving the default soup");
    JobsProgram program(options.binary, evolved, 14);
    long long fights = 0;
    const auto limit = Clock::now() + std::chrono::minutes(5);
    while (fights < options.evolveFights && Clock::now() < limit) {
      const long long n = program.countLinesUntil(
          Clock::now() + std::chrono::milliseconds(100));
      if (n < 0) throw std::runtime_error("the evolving run ended");
      fights += n;
    }
    deleteFile(evolved + "/DeleteMe");
    program.drainAndWait();
  }

  std::vector<JobsRate> totals;
  for (const int jobs : options.jobs) totals.push_back({jobs, 0, 0});
  for (int round = 0; round < options.rounds; ++round) {
    for (JobsRate& total : totals) {
      const std::string dir = work.file("run");
      copySoup(evolved, dir);
      const JobsRate once = measureOnce(options, dir, total.jobs);
      total.fights += once.fights;
      total.seconds += once.seconds;
      progress("  round " + std::to_string(round + 1) + ", -j " +
               std::to_string(total.jobs) + ": " +
               std::to_string(static_cast<long long>(once.fightsPerSecond())) +
               " fights/s");
    }
  }
  return totals;
}

}  // namespace quillora::bench
