#include "platform/server_battle.h"

#include <poll.h>
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cmath>

#include "platform/interrupts.h"

namespace quillora {
namespace {

enum class Wait { kAnswered, kBroken, kTimedOut, kInterrupted };

double monotonicSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Blocks the signals that count as interrupts while it lives, so that one
// arriving between the check of the count and the wait cannot be missed:
// ppoll lets them in only while it waits.
class InterruptGate {
 public:
  InterruptGate() {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGHUP);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &open_);
  }
  InterruptGate(const InterruptGate&) = delete;
  InterruptGate& operator=(const InterruptGate&) = delete;
  ~InterruptGate() { ::pthread_sigmask(SIG_SETMASK, &open_, nullptr); }

  const sigset_t* open() const { return &open_; }

 private:
  sigset_t open_;
};

// Waits for the answer to the request sent last, until deadline.
Wait awaitAnswer(SimulatorServer& server, SimulatorAnswer& answer,
                 double deadline, int interruptsBefore) {
  const InterruptGate gate;
  for (;;) {
    if (interruptCount() != interruptsBefore) return Wait::kInterrupted;
    switch (server.readAnswer(answer)) {
      case SimulatorServer::Progress::kAnswered:
        return Wait::kAnswered;
      case SimulatorServer::Progress::kBroken:
        return Wait::kBroken;
      case SimulatorServer::Progress::kPending:
        break;
    }
    const double left = deadline - monotonicSeconds();
    if (left <= 0) return Wait::kTimedOut;
    const int fd = server.answerDescriptor();
    if (fd < 0) continue;
    pollfd watched{fd, POLLIN, 0};
    const double whole = std::floor(left);
    const timespec limit{static_cast<time_t>(whole),
                         static_cast<long>((left - whole) * 1e9)};
    if (::ppoll(&watched, 1, &limit, gate.open()) < 0 && errno != EINTR) {
      return Wait::kBroken;
    }
  }
}

}  // namespace

ServerBattleEnd fightOnServer(SimulatorServer& server,
                              const std::vector<std::string>& arguments,
                              double timeoutSeconds, SimulatorAnswer& answer,
                              const std::function<void()>& meanwhile) {
  const int interruptsBefore = interruptCount();
  bool meanwhileDone = !meanwhile;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!server.send(arguments)) continue;
    const double deadline = monotonicSeconds() + timeoutSeconds;
    if (!meanwhileDone) {
      meanwhileDone = true;
      try {
        meanwhile();
      } catch (...) {
        server.end();
        throw;
      }
    }
    switch (awaitAnswer(server, answer, deadline, interruptsBefore)) {
      case Wait::kAnswered:
        return ServerBattleEnd::kAnswered;
      case Wait::kInterrupted:
        server.end();
        return ServerBattleEnd::kInterrupted;
      case Wait::kBroken:
      case Wait::kTimedOut:
        server.end();
        break;
    }
  }
  return ServerBattleEnd::kFailed;
}

}  // namespace quillora
