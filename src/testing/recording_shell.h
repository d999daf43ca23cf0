// A shell for tests that records every command line and answers it with an
// optional callback (for example writing a score file as the simulator
// would). Tests that need the real simulator use the real shell instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace quillora {

class RecordingShell final : public Shell {
 public:
  using Handler = std::function<void(const std::string& commandLine)>;

  explicit RecordingShell(Handler handler = {})
      : handler_(std::move(handler)) {}

  bool run(const std::string& commandLine) override {
    commands_.push_back(commandLine);
    if (handler_) handler_(commandLine);
    return true;
  }
  bool runQuietly(const std::string& commandLine) override {
    return run(commandLine);
  }
  void setHandler(Handler handler) { handler_ = std::move(handler); }
  const std::vector<std::string>& commands() const { return commands_; }

 private:
  Handler handler_;
  std::vector<std::string> commands_;
};

}  // namespace quillora
