// The real quillora binary as a child process of a test or of the bench:
// started in a directory of its own (standard input and output not a
// terminal), its output read from a file or a pipe, waited for with a
// deadline, signalled or paused, and killed if its owner ends first.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace quillora {

// A program started in dir with standard input from /dev/null, in a process
// group of its own (so that a signal to the group reaches it and its
// simulators, as a ctrl-c typed in a terminal does). Standard output goes
// into outputPath and standard error (the hall of fame's progress lines)
// into outputPath + ".stderr"; with an empty outputPath, standard output goes
// on a pipe that readOutput() reads and standard error to /dev/null. Killed
// with its group when the object goes while it still runs. With addressSpace
// given, it runs under that cap of its address space, as `prlimit --as` sets
// it.
class QuilloraProcess {
 public:
  // Another program: words[0] is its path, the rest its arguments.
  struct Command {
    std::vector<std::string> words;
  };

  // options: the program's command line after its name.
  QuilloraProcess(const std::string& dir, const std::string& outputPath,
                  std::vector<std::string> options = {},
                  rlim_t addressSpace = RLIM_INFINITY);
  QuilloraProcess(const std::string& dir, const std::string& outputPath,
                  const Command& command, rlim_t addressSpace = RLIM_INFINITY);
  QuilloraProcess(const QuilloraProcess&) = delete;
  QuilloraProcess& operator=(const QuilloraProcess&) = delete;
  ~QuilloraProcess();

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Returns true iff the program has not ended yet.
  bool running();

  // Waits for the end, at most deadline; then kills it. Returns the exit
  // status, 128 + the signal for a program ended by a signal, or -1 when it
  // had to be killed.
  int wait(std::chrono::milliseconds deadline);

  // Never a signal to every process, when the program could not be started.
  void signal(int sig);
  void signalGroup(int sig);

  // Stops the program's group (SIGSTOP) and returns once the program itself
  // has stopped, so that it writes nothing after the return; resume() lets
  // it go on. A simulator with a group of its own runs on to the end of its
  // battle.
  void pause();
  void resume();

  // What the program wrote into its files so far.
  std::string output() const;
  std::string errorOutput() const;

  // Polls the output file until it holds text, at most deadline. Returns
  // true iff it did.
  bool waitForOutput(const std::string& text,
                     std::chrono::milliseconds deadline);

  // With the output on a pipe: reads what the program printed within
  // milliseconds into chunk (empty when nothing came). Returns false at the
  // end of its output.
  bool readOutput(std::string& chunk, int milliseconds);

 private:
  void record(int status);

  std::string outputPath_;
  pid_t pid_ = -1;
  int pipe_ = -1;
  bool exited_ = false;
  int status_ = -1;
};

struct ProgramRun {
  int status = -1;
  std::string output;
};

// Runs command by direct exec in the current folder, with standard input
// and the process group this process has, standard output into outputPath
// and standard error to /dev/null, and waits for its end: nothing but the
// exec and the wait, the fastest honest way to run a program that a bench
// measures another way of running against. Returns its exit status, 128 +
// the signal that ended it, or -1 when it could not be started.
int runToEnd(const QuilloraProcess::Command& command,
             const std::string& outputPath);

// Runs quillora in dir to its end (at most deadline).
ProgramRun runQuilloraIn(
    const std::string& dir, const std::string& outputPath,
    std::chrono::milliseconds deadline = std::chrono::seconds(60));

}  // namespace quillora
