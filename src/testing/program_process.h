// The real quillora binary as a child process of a test: started in a
// directory of its own (standard input and output not a terminal), waited
// for with a deadline, signalled, and killed if the test ends first.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "testing/temp_dir.h"

namespace quillora {

// quillora started in dir with standard input from /dev/null, standard
// output into outputPath and standard error (the hall of fame's progress
// lines) into outputPath + ".stderr", in a process group of its own (so that
// a signal to the group reaches it and its simulators, as a ctrl-c typed in
// a terminal does). Killed when the object goes while it still runs. With
// addressSpace given, it runs under that cap of its address space, as
// `prlimit --as` sets it.
class QuilloraProcess {
 public:
  // Another program: words[0] is its path, the rest its arguments.
  struct Command {
    std::vector<std::string> words;
  };

  // options: the program's command line after its name.
  QuilloraProcess(const std::string& dir, const std::string& outputPath,
                  std::vector<std::string> options = {},
                  rlim_t addressSpace = RLIM_INFINITY)
      : QuilloraProcess(dir, outputPath, withBinary(std::move(options)),
                        addressSpace) {}
  QuilloraProcess(const std::string& dir, const std::string& outputPath,
                  const Command& command, rlim_t addressSpace = RLIM_INFINITY)
      : outputPath_(outputPath) {
    std::vector<char*> argv;
    for (const std::string& word : command.words) {
      argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      const rlimit cap{addressSpace, addressSpace};
      if (addressSpace != RLIM_INFINITY && ::setrlimit(RLIMIT_AS, &cap) != 0) {
        ::_exit(125);
      }
      const int in = ::open("/dev/null", O_RDONLY);
      const int out =
          ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open((outputPath + ".stderr").c_str(),
                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) {
        ::_exit(126);
      }
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (pid_ > 0) ::setpgid(pid_, pid_);
  }
  QuilloraProcess(const QuilloraProcess&) = delete;
  QuilloraProcess& operator=(const QuilloraProcess&) = delete;
  ~QuilloraProcess() {
    if (running()) {
      ::kill(-pid_, SIGKILL);
      wait(std::chrono::seconds(10));
    }
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Returns true iff the program has not ended yet.
  bool running() {
    if (exited_ || pid_ <= 0) return false;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) record(status);
    return !exited_;
  }

  // Waits for the end, at most deadline; then kills it. Returns the exit
  // status, 128 + the signal for a program ended by a signal, or -1 when it
  // had to be killed.
  int wait(std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (running()) {
      if (std::chrono::steady_clock::now() > end) {
        ::kill(-pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        status_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
  }

  // Never a signal to every process, when the program could not be started.
  void signal(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
  }
  void signalGroup(int sig) {
    if (pid_ > 0) ::kill(-pid_, sig);
  }

  std::string output() const { return slurp(outputPath_); }
  std::string errorOutput() const { return slurp(outputPath_ + ".stderr"); }

  // Polls the output until it holds text, at most deadline. Returns true iff
  // it did.
  bool waitForOutput(const std::string& text,
                     std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (output().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end || !running()) {
        return output().find(text) != std::string::npos;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

 private:
  static Command withBinary(std::vector<std::string> options) {
    options.insert(options.begin(), QUILLORA_BINARY);
    return Command{std::move(options)};
  }

  void record(int status) {
    exited_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string outputPath_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
};

struct ProgramRun {
  int status = -1;
  std::string output;
};

// Runs quillora in dir to its end (at most deadline).
inline ProgramRun runQuilloraIn(
    const std::string& dir, const std::string& outputPath,
    std::chrono::milliseconds deadline = std::chrono::seconds(60)) {
  QuilloraProcess process(dir, outputPath);
  ProgramRun run;
  run.status = process.wait(deadline);
  run.output = process.output();
  return run;
}

}  // namespace quillora
