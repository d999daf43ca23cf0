// A resident simulator for tests: records every request and every end, and
// answers each request at once from a handler (for example with the score
// lines the simulator would write, or as a server that breaks). Tests of the
// real server use ForkServerProcess with the real pmars.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/simulator_server.h"

namespace quillora {

class FakeSimulatorServer final : public SimulatorServer {
 public:
  // Answers one request: sets answer and returns kAnswered, or returns
  // kBroken for a server that breaks on it, or kPending for one that is
  // still busy (it is asked again at the next read).
  using Handler = std::function<Progress(
      const std::vector<std::string>& arguments, SimulatorAnswer& answer)>;

  explicit FakeSimulatorServer(Handler handler = {})
      : handler_(std::move(handler)) {}

  bool send(const std::vector<std::string>& arguments) override {
    requests_.push_back(arguments);
    running_ = true;
    pending_ = true;
    return true;
  }
  int answerDescriptor() const override { return -1; }
  Progress readAnswer(SimulatorAnswer& answer) override {
    if (!pending_) return Progress::kBroken;
    const Progress progress =
        handler_ ? handler_(requests_.back(), answer) : Progress::kBroken;
    if (progress == Progress::kAnswered) pending_ = false;
    if (progress == Progress::kBroken) end();
    return progress;
  }
  void end() override {
    if (running_) ++ends_;
    running_ = false;
    pending_ = false;
  }

  bool lackedResources() const override { return lackedResources_; }

  void setHandler(Handler handler) { handler_ = std::move(handler); }
  // Every end from now on tells of a battle without a process.
  void setLackedResources(bool lacked) { lackedResources_ = lacked; }
  const std::vector<std::vector<std::string>>& requests() const {
    return requests_;
  }
  // How often a running server was ended (by end() or by breaking).
  int ends() const { return ends_; }

 private:
  Handler handler_;
  std::vector<std::vector<std::string>> requests_;
  bool running_ = false;
  bool pending_ = false;
  bool lackedResources_ = false;
  int ends_ = 0;
};

// Hands out FakeSimulatorServers that share one handler, keeps them for the
// test to look at, and finds every command where the test says.
class FakeSimulatorServers final : public SimulatorServers {
 public:
  explicit FakeSimulatorServers(
      std::string commandPath = "/usr/local/bin/pmars",
      FakeSimulatorServer::Handler handler = {})
      : commandPath_(std::move(commandPath)), handler_(std::move(handler)) {}

  std::string commandPath(const std::string&) override { return commandPath_; }
  std::unique_ptr<SimulatorServer> make(const std::string& program) override {
    programs_.push_back(program);
    auto server = std::make_unique<FakeSimulatorServer>(handler_);
    made_.push_back(server.get());
    return server;
  }

  // The programs asked for, in order, and the servers made for them (alive
  // as long as their owner keeps them).
  const std::vector<std::string>& programs() const { return programs_; }
  const std::vector<FakeSimulatorServer*>& made() const { return made_; }

 private:
  std::string commandPath_;
  FakeSimulatorServer::Handler handler_;
  std::vector<std::string> programs_;
  std::vector<FakeSimulatorServer*> made_;
};

}  // namespace quillora
