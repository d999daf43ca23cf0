/*
 * Gives shells that cannot run commands side by side a job whose command is already over, so a
 * caller's waiting loop falls straight through to finish().
 */
#include <utility>

#include "platform/shell.h"

namespace quillora {
namespace {

class EndedShellJob final : public ShellJob {
 public:
  explicit EndedShellJob(ShellJobEnd end) : end_(std::move(end)) {}

  std::vector<int> descriptors() const override { return {}; }
  bool advance() override { return true; }
  void kill() override {}
  ShellJobEnd finish() override { return end_; }

 private:
  ShellJobEnd end_;
};

}  // namespace

std::unique_ptr<ShellJob> endedShellJob(ShellJobEnd end) {
  return std::make_unique<EndedShellJob>(std::move(end));
}

std::unique_ptr<ShellJob> Shell::start(const std::string& commandLine) {
  // The flag is whether the shell started, not how the command fared, and no error output is
  // captured.
  return endedShellJob({run(commandLine), ""});
}

}  // namespace quillora
