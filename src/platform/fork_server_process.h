// The real resident simulator: the set-up's pmars started once as a fork
// server (see fork_server_protocol.h) in a process group of its own, with a
// pipe for requests and one for answers. Each battle's standard output and
// error come back in its answer; the server's own error output is dropped.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/fork_server_protocol.h"
#include "platform/simulator_server.h"

namespace quillora {

inline constexpr const char* kForkServerOption = "--fork-server";
// The niceness of a background server, which its battles inherit.
inline constexpr int kBackgroundNiceness = 10;

class ForkServerProcess final : public SimulatorServer {
 public:
  // Runs program with startArguments (after its name) as the server; tests
  // give a script that misbehaves.
  // niceness: added to the server's scheduling niceness when it starts.
  explicit ForkServerProcess(
      std::string program,
      std::vector<std::string> startArguments = {kForkServerOption},
      int niceness = 0);
  // Ends the server. Should this program die without it, the server sees
  // its request pipe close and ends itself and its battle.
  ~ForkServerProcess() override;

  bool send(const std::vector<std::string>& arguments) override;
  int answerDescriptor() const override { return answerFd_; }
  Progress readAnswer(SimulatorAnswer& answer) override;
  // Closes the server's requests, which ends a working server and its
  // battle; a server that is not gone within a moment is killed with its
  // whole process group. Collects the server's exit.
  void end() override;
  // The set-up's pmars ends with status 3 when a battle's fork, pipe or
  // memory files fail.
  bool lackedResources() const override { return lackedResources_; }

  // The server's process id, which is also its process group; 0 when none
  // runs.
  pid_t pid() const { return pid_; }

 private:
  // Throws the resource error when the system has no pipe or process to
  // give; returns false iff the server could not be started otherwise.
  bool start();

  std::string program_;
  std::vector<std::string> startArguments_;
  int niceness_ = 0;
  pid_t pid_ = 0;
  int requestFd_ = -1;
  int answerFd_ = -1;
  ServerAnswerParser parser_;
  bool lackedResources_ = false;
};

// The system's servers: ForkServerProcess, and the PATH as the shell uses it.
class ForkServerProcesses final : public SimulatorServers {
 public:
  std::string commandPath(const std::string& name) override;
  std::unique_ptr<SimulatorServer> make(const std::string& program) override;
  // At kBackgroundNiceness.
  std::unique_ptr<SimulatorServer> makeBackground(
      const std::string& program) override;
};

}  // namespace quillora
