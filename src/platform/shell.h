// The command shell: one command line through /bin/sh -c, either run to
// completion or started and watched while the program does other work.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// How a started command ended.
struct ShellJobEnd {
  // False iff the shell itself could not be started.
  bool started = true;
  // The start of what the command wrote to its standard error (a shell
  // that cannot capture it leaves this empty).
  std::string errorOutput;
};

// A command line started by Shell::start. It runs until it ends or is
// killed; destroying a job that has not been finished kills it and waits
// for it.
class ShellJob {
 public:
  ShellJob() = default;
  ShellJob(const ShellJob&) = delete;
  ShellJob& operator=(const ShellJob&) = delete;
  virtual ~ShellJob() = default;

  // The descriptors to wait on (for reading, or a hang-up) while the job
  // runs; empty once it has ended.
  virtual std::vector<int> descriptors() const = 0;
  // Called when one of the descriptors is ready: takes in what is there to
  // read without blocking. Returns true iff the job has ended.
  virtual bool advance() = 0;
  // Ends the command and every process it started, at once.
  virtual void kill() = 0;
  // Waits for the ended or killed job and tells how it went.
  // REQUIRES: advance() returned true, descriptors() is empty, or kill()
  // was called.
  virtual ShellJobEnd finish() = 0;
};

class Shell {
 public:
  Shell() = default;
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;
  virtual ~Shell() = default;

  // Runs commandLine and waits for it to end. Returns false when the shell
  // itself could not be started; the command's own exit status is not read.
  virtual bool run(const std::string& commandLine) = 0;
  // As run, with the command's standard output and error discarded.
  virtual bool runQuietly(const std::string& commandLine) = 0;
  // Starts commandLine and returns while it runs. This default runs it to
  // its end first and returns a job that has already ended, which is all a
  // shell can do that cannot run commands side by side.
  virtual std::unique_ptr<ShellJob> start(const std::string& commandLine);
};

// A job that has already ended, with this outcome.
std::unique_ptr<ShellJob> endedShellJob(ShellJobEnd end);

// Returns path as one shell argument that /bin/sh passes on unchanged,
// whatever it holds (blanks, quotes, "$", a leading "-").
std::string quoteShellArgument(std::string_view path);

}  // namespace quillora
