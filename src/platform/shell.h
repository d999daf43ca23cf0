// The command shell: one command line through /bin/sh -c, run to completion.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillora {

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
  // As run; a shell that can do other work while the command runs calls
  // meanwhile once, after the command has started and before waiting for it.
  // Others never call it, so meanwhile must only do work ahead of time that
  // its caller would otherwise do afterwards.
  virtual bool runWhile(const std::string& commandLine,
                        const std::function<void()>& meanwhile) {
    static_cast<void>(meanwhile);
    return run(commandLine);
  }
};

// Returns path as one shell argument that /bin/sh passes on unchanged,
// whatever it holds (blanks, quotes, "$", a leading "-").
std::string quoteShellArgument(std::string_view path);

}  // namespace quillora
